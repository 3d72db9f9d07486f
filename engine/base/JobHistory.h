// Whether a job that a stream repeats, frame after frame, is worth sharing among threads.
#pragma once

#include <cstdint>

namespace framclip {

// What one job site has seen of its own job: how long it took run alone, and how long shared. It runs the
// faster way, and tries the other now and then, so that a change of load shows within a second of video.
// Times are nanoseconds on any one clock.
class JobHistory {
public:
    // The first jobs of a stream find memory that nobody has touched, and take several frames to settle:
    // they run alone and count for nothing.
    static constexpr int WarmingJobs = 12;
    // A way is tried again once this many jobs and this long have passed since it last ran, in a try or
    // before the other way became the faster. Sharing is tried often, so that the end of a load shows within
    // a second of video; its start shows in what the shared jobs take.
    static constexpr int TryAfterJobs = 8;
    static constexpr std::int64_t TrySharingEvery = 500'000'000;
    static constexpr std::int64_t TryAloneEvery = 2'000'000'000;
    // The first jobs after a change of way find the frame in the caches of other threads, and one thread
    // alone takes a few jobs to draw it back from them all: a try lasts a few jobs and the fastest counts,
    // and the first jobs after any other change of way count only where they were faster. A try ends
    // early once it has been this many times as slow as the other way, though not at its first job, which
    // finds the caches, and the workers, cold.
    static constexpr int JobsPerAloneTry = 6;
    static constexpr int JobsPerSharedTry = 3;
    static constexpr int HopelessTry = 3;

    // Whether the job that starts at `now` is shared. A job of another shape than the last one, such as
    // another number of rows, starts the history afresh.
    bool Shares(std::int64_t now, std::uint64_t shape);
    // What the job that Shares was last asked about took. A job that is not told of counts for nothing.
    void Took(std::int64_t nanoseconds);

private:
    void Try(bool sharing, std::int64_t now);

    // After the warming jobs both ways are tried, alone first, and from then on the faster runs.
    int FWarmingJobsLeft = WarmingJobs;
    std::uint64_t FShape = 0;
    std::int64_t FTime[2] = {};  // Alone, shared: what each took of late, or 0 before it was seen.
    bool FSharing = false;       // The way of the job under way.
    int FTryJobs = 0;            // Of the try under way,
    int FTryJobsLeft = 0;        // and those of them left.
    int FSettlingJobsLeft = 0;   // Of those after a change of way.
    std::int64_t FTriedAt = 0;
    int FJobsSinceTried = 0;
};

}  // namespace framclip
