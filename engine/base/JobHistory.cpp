#include "engine/base/JobHistory.h"

#include <algorithm>
#include <utility>

namespace framclip {

bool JobHistory::Shares(std::int64_t now, std::uint64_t shape) {
    if (shape != FShape) {
        *this = JobHistory();
        FShape = shape;
    }
    if (FWarmingJobsLeft > 0 || FTryJobsLeft > 0)
        return FSharing;
    const bool faster = FTime[1] < FTime[0];
    if (!FTime[0] || !FTime[1])
        Try(FTime[0] != 0, now);
    else if (FSharing != faster) {
        FSharing = faster;
        FSettlingJobsLeft = JobsPerAloneTry;
        // The way left has just run: it is tried again only once it has not for a while.
        FTriedAt = now;
        FJobsSinceTried = 0;
    } else if (++FJobsSinceTried > TryAfterJobs &&
               now - FTriedAt >= (faster ? TryAloneEvery : TrySharingEvery)) {
        Try(!faster, now);
    }
    return FSharing;
}

void JobHistory::Try(bool sharing, std::int64_t now) {
    FSharing = sharing;
    FTryJobs = FTryJobsLeft = sharing ? JobsPerSharedTry : JobsPerAloneTry;
    FTriedAt = now;
    FJobsSinceTried = 0;
}

void JobHistory::Took(std::int64_t nanoseconds) {
    if (FWarmingJobsLeft > 0) {
        --FWarmingJobsLeft;
        return;
    }
    std::int64_t& time = FTime[FSharing];
    const std::int64_t other = FTime[!FSharing];
    nanoseconds = std::max<std::int64_t>(nanoseconds, 1);
    // A try stands for its way on its own, for what that way took before is stale; the way that is kept
    // to follows its last few jobs once it has settled.
    if (FTryJobsLeft > 0) {
        const bool first = FTryJobsLeft-- == FTryJobs;
        time = first ? nanoseconds : std::min(time, nanoseconds);
        if (!first && other && time > HopelessTry * other)
            FTryJobsLeft = 0;
    } else if (FSettlingJobsLeft > 0) {
        --FSettlingJobsLeft;
        time = std::min(time, nanoseconds);
    } else {
        time = (3 * time + nanoseconds) / 4;
    }
}

}  // namespace framclip
