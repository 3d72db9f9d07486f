// A converter's worker threads.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/base/FunctionRef.h"
#include "platform/os/Threading.h"

namespace framclip {

using TCSCThread = Thread;
using TCSCCritSec = Mutex;

// Runs one job at a time on all its workers. The threads start with the first job, so a pool that is
// never used costs none. One thread at a time calls its operations.
class TTCSC {
public:
    // Receives the worker's index, counted from 0.
    using Job = FunctionRef<void(int)>;

    explicit TTCSC(int processorCount);
    ~TTCSC();

    int ThreadCount() const { return FThreadsPerProcessor * FProcessorCount; }

    // A count below 1 is ignored.
    void SetThreadsPerProcessor(int count);
    // Whether each worker is pinned to one processor.
    void SetControlProcessors(bool pinned);
    void SetThreadPriority(ThreadPriority priority);
    // The pause after every job in milliseconds; none when negative.
    void SetThreadSleep(int milliseconds) { FThreadSleep = milliseconds; }

    // Returns when every worker has finished. If any of them threw, so does this; the others have
    // still done their part, and the pool stays usable.
    void RunJob(Job job);

    // Ends the workers. The next job starts them again.
    void StopThreads();

private:
    void CreateThreads();
    void Execute(int index, std::uint64_t jobsSeen);

    const int FProcessorCount;
    int FThreadsPerProcessor = 1;
    bool FControlProcessors = true;
    ThreadPriority FThreadPriority = ThreadPriority::Normal;
    int FThreadSleep = 1;
    std::vector<std::unique_ptr<TCSCThread>> FThreads;

    TCSCCritSec FCritSec;  // Guards everything below.
    Condition FJobPosted;
    Condition FJobDone;
    const Job* FJob = nullptr;      // A post without a job tells the workers to end.
    std::uint64_t FJobsPosted = 0;  // Each worker compares this with its own count, so no post is lost.
    int FBusyWorkers = 0;
    std::exception_ptr FFailure;
};

}  // namespace framclip
