// A converter's worker threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/base/FunctionRef.h"
#include "platform/os/Threading.h"

namespace framclip {

using TCSCThread = Thread;
using TCSCCritSec = Mutex;

// Runs one job at a time, cut into pieces that the posting thread and the workers take until none is
// left. The posting thread waits only for the pieces that a worker has taken, so a worker whose
// processor is busy, or that wakes late, costs the job nothing: it finds no piece and sleeps again. The
// posting thread runs one piece first, and wakes the workers only when the rest would take longer than
// waking them was last measured to take. It wakes three workers, and each worker that takes a piece
// wakes three more while pieces are left, so that no thread pays for waking them all. Pinned workers
// that share the posting thread's processor are left asleep: woken, they would only take that
// processor from it, and with it the pieces that it holds. The threads start with the first job, so a
// pool that is never used costs none. One thread at a time calls its operations.
class TTCSC {
public:
    // Receives the piece and the slot of the thread that takes it: 0 for the posting thread, 1 to
    // ThreadCount() for the workers. Each slot is taken by one thread at a time.
    using Job = FunctionRef<void(int piece, int slot)>;

    explicit TTCSC(int processorCount);
    ~TTCSC();

    int ThreadCount() const { return FThreadsPerProcessor * FProcessorCount; }
    // The posting thread's and the workers'.
    int SlotCount() const { return ThreadCount() + 1; }

    // A count below 1 is ignored.
    void SetThreadsPerProcessor(int count);
    // Whether each worker is pinned to one processor.
    void SetControlProcessors(bool pinned);
    void SetThreadPriority(ThreadPriority priority);
    // The pause after every job in milliseconds; none when negative.
    void SetThreadSleep(int milliseconds) { FThreadSleep = milliseconds; }

    // Runs `job` once for each piece from 0 to `pieces` - 1, and returns when all have run; after that
    // no thread touches anything of the job. Piece 0 runs first, on this thread, and tells what the
    // others will take: `restPerFirst` times as long; the others run in any order. If a piece threw,
    // so does this, once the others have run; the pool stays usable.
    void RunJob(int pieces, Job job, int restPerFirst);
    // For pieces that take alike.
    void RunJob(int pieces, Job job) { RunJob(pieces, job, pieces - 1); }

    // Ends the workers. The next job starts them again.
    void StopThreads();

private:
    class Bell;

    void CreateThreads();
    void Execute(int slot, Bell& alarm);
    // Wakes the workers that the thread in `slot` wakes, while pieces are left.
    void WakeWorkersOf(int slot);
    // Runs pieces of the current post until none is left. A worker passes the post it last woke
    // its own workers for.
    void TakePieces(int slot, std::uint32_t* wokenFor);
    // Runs one piece that this thread has taken, and counts it finished.
    void RunPiece(int piece, int slot);
    void WaitForTakenPieces();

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

    std::atomic<int> FUntaken = 0;      // Pieces of the current post that nobody has taken.
    std::atomic<int> FUnfinished = 0;   // Pieces of the current post that have not run to the end.
    std::atomic<bool> FFailed = false;  // Whether FFailure holds something.
    std::atomic<bool> FStopping = false;
    std::atomic<std::uint32_t> FPosts = 0;  // Jobs posted so far.
    // The processor whose workers sleep through the current post, or -1.
    std::atomic<int> FSparedProcessor = -1;
    // What waking the workers takes, measured: from the post, in nanoseconds, until the first worker
    // wakes. The posting thread keeps a mean of the measurements.
    std::atomic<std::uint32_t> FWakeStart = 0;     // Of the current post, if it woke the workers; else 0.
    std::atomic<std::uint32_t> FLastWakeTime = 0;  // Measured since the last job began; 0 if not.
    std::int64_t FWakeTime = 0;
    const Job* FJob = nullptr;  // Read only by a thread that has taken a piece.

    TCSCCritSec FCritSec;  // Guards the failure, and the posting thread's sleep.
    std::exception_ptr FFailure;
    Condition FJobDone;
};

}  // namespace framclip
