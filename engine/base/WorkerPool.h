// A converter's worker threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/FunctionRef.h"
#include "engine/base/JobHistory.h"
#include "platform/os/Threading.h"

namespace framclip {

using TCSCThread = Thread;
using TCSCCritSec = Mutex;

// Runs a converter's jobs one at a time, each either alone on the posting thread or shared with the
// workers. Each job site (the converter's conversion, its crop, its resize, ...) decides for itself from
// its own history: the posting thread reads the clock as a job starts and as it ends, and the site runs
// the way that has been faster on the stream's recent frames, trying sharing again every half second and
// running alone every two (JobHistory). A shared job is cut into pieces that the posting thread and the
// workers take until none is left, and the posting thread waits only for the pieces that a worker has taken,
// so a worker whose processor is busy, or that wakes late, costs the job nothing. A worker that has run a
// piece looks for the next job before it sleeps, for twice the time that the next is likely to come within
// (the shortest of the time since the site's last job and the last two gaps between shared jobs), but not
// when that is over a millisecond: it then takes part at once, where waking takes tens of microseconds. Only
// the workers of the pool in the process that offered the last job look: those of another would keep the
// processors from the workers just rung, which a woken thread does not take from one that runs. A job
// names how many threads may share it, the posting thread included, never more than the pool has: the posting
// thread wakes up to three workers, and each worker that takes a piece wakes up to three more, so that no
// thread pays for waking them all. Pinned workers that share the posting thread's processor are left asleep:
// woken, they would only take that processor from it. The threads start with the first shared job, so a pool
// that is never used costs none, and their first few jobs count for nothing. One thread at a time calls its
// operations.
class TTCSC {
public:
    // Receives the piece, the number of pieces that the job was cut into, and the slot of the thread that
    // takes it: 0 for the posting thread, 1 to ThreadCount() for the workers. Each slot is taken by one
    // thread at a time.
    using Job = FunctionRef<void(int piece, int pieces, int slot)>;
    // Nanoseconds on any scale.
    using Clock = std::function<std::int64_t()>;

    // The sites of one converter's jobs.
    static constexpr int SiteCount = 16;
    // The shared jobs of new workers that count for nothing: they touch their memory, their stacks and the
    // code for the first time.
    static constexpr int FreshJobs = 8;

    // A job as its site posts it.
    struct Post {
        int Site = 0;             // Below SiteCount. Each keeps a history of its own.
        std::uint64_t Shape = 0;  // What the job's time depends on: another shape starts the history afresh.
        int Threads = 1;          // The most that may share it, the posting thread included.
        int SharedPieces = 1;     // What it is cut into when shared,
        int AlonePieces = 1;      // and when the posting thread runs it alone.
    };

    explicit TTCSC(int processorCount, Clock clock = SteadyClock);
    ~TTCSC();

    int ThreadCount() const { return FThreadsPerProcessor * FProcessorCount; }
    // The posting thread's and the workers'.
    int SlotCount() const { return ThreadCount() + 1; }

    // A count below 1 is ignored.
    void SetThreadsPerProcessor(int count);
    // Whether each worker is pinned to one processor.
    void SetControlProcessors(bool pinned);
    void SetThreadPriority(ThreadPriority priority);
    // The pause after every shared job in milliseconds; none when negative.
    void SetThreadSleep(int milliseconds) { FThreadSleep = milliseconds; }

    // Runs the job alone or shared, as its site's history says, and returns whether it was shared. Alone,
    // the pieces run in order on this thread. When this returns no thread touches anything of the job. If
    // a piece threw, so does this, once the others have run; the pool stays usable.
    bool RunJob(const Post& post, Job job);

    // Runs `job` once for each piece from 0 to `pieces` - 1, on this thread and on the workers, at most
    // `threads` threads in all, and returns when all have run. Throws as RunJob does.
    void Share(int pieces, int threads, Job job);

    static std::int64_t SteadyClock();

    // Ends the workers. The next job starts them again.
    void StopThreads();

private:
    class Bell;

    // Whether it started a thread.
    bool CreateThreads();
    // Starts the threads if need be, and returns whether they are new: in their first few shared jobs,
    // whose times tell nothing of what sharing costs from frame to frame.
    bool Freshen();
    // Offers the pieces of a shared job, and takes them too, until all have run.
    // `now` is on the pool's clock, and `period` the time since the site's last job.
    void Offer(int pieces, int threads, const Job& job, std::int64_t now, std::int64_t period);
    void RunAlone(int pieces, const Job& job);
    // Pauses after a shared job, then throws what a piece threw.
    void Finish(bool shared);
    // Keeps the exception in flight, unless the job has one already.
    void Fail();
    void Execute(int slot, Bell& alarm);
    // A slot's place in the order of waking, or -1 for a slot that sleeps through the current post.
    int PlaceOf(int slot) const;
    // Wakes the workers that the thread in `slot` wakes, while pieces are left.
    void WakeWorkersOf(int slot);
    // Runs pieces of the current post until none is left. A worker passes the post it last woke
    // its own workers for.
    void TakePieces(int slot, std::uint32_t* wokenFor);
    // Runs one piece that this thread has taken, and counts it finished.
    void RunPiece(int piece, int slot);
    void WaitForTakenPieces();

    // The pool of this process that offered a job last: only its workers look for the next.
    static inline std::atomic<const TTCSC*> LastOffered = nullptr;

    const int FProcessorCount;
    int FThreadsPerProcessor = 1;
    bool FControlProcessors = true;
    ThreadPriority FThreadPriority = ThreadPriority::Normal;
    int FThreadSleep = 1;
    std::vector<std::unique_ptr<TCSCThread>> FThreads;
    // One for each worker, the bell of slot k at k - 1, from the first thread started until the last
    // has ended.
    std::unique_ptr<Bell[]> FBells;
    std::atomic<int> FStarted = 0;  // The workers whose bells may be rung.
    int FFreshJobsLeft = 0;

    const Clock FClock;
    std::array<JobHistory, SiteCount> FHistories;

    std::atomic<int> FUntaken = 0;      // Pieces of the current post that nobody has taken.
    std::atomic<int> FUnfinished = 0;   // Pieces of the current post that have not run to the end.
    std::atomic<bool> FFailed = false;  // Whether FFailure holds something.
    std::atomic<bool> FStopping = false;
    std::atomic<std::uint32_t> FPosts = 0;  // Jobs posted so far.
    // The processor whose workers sleep through the current post, or -1.
    std::atomic<int> FSparedProcessor = -1;
    // The places of the workers that may take part in the current post are 1 to this.
    std::atomic<int> FLastPlace = 0;
    // How long after its last piece a worker looks for the next job before it sleeps, and what that is
    // judged by: times on the pool's clock, which the workers count on the steady one.
    std::atomic<std::int64_t> FLookFor = 0;
    std::int64_t FLastOfferEnd = 0;
    std::int64_t FLastGap = 0;
    std::array<std::int64_t, SiteCount> FLastStarts{};
    // Read only by a thread that has taken a piece.
    const Job* FJob = nullptr;
    int FPieces = 0;

    TCSCCritSec FCritSec;  // Guards the failure, and the posting thread's sleep.
    std::exception_ptr FFailure;
    Condition FJobDone;
};

}  // namespace framclip
