#include "engine/base/WorkerPool.h"

#include <mutex>
#include <utility>

namespace framclip {

TTCSC::TTCSC(int processorCount) : FProcessorCount(processorCount) {}

TTCSC::~TTCSC() {
    StopThreads();
}

void TTCSC::SetThreadsPerProcessor(int count) {
    if (count >= 1 && std::exchange(FThreadsPerProcessor, count) != count)
        StopThreads();
}

void TTCSC::SetControlProcessors(bool pinned) {
    if (std::exchange(FControlProcessors, pinned) != pinned)
        StopThreads();
}

void TTCSC::SetThreadPriority(ThreadPriority priority) {
    if (std::exchange(FThreadPriority, priority) == priority)
        return;
    for (const auto& thread : FThreads)
        thread->SetPriority(priority);
}

void TTCSC::RunJob(Job job) {
    CreateThreads();
    {
        std::scoped_lock lock(FCritSec);
        FJob = &job;
        FBusyWorkers = ThreadCount();
        ++FJobsPosted;
    }
    FJobPosted.NotifyAll();

    std::exception_ptr failure;
    {
        std::scoped_lock lock(FCritSec);
        FJobDone.WaitUntil(FCritSec, [&] { return FBusyWorkers == 0; });
        FJob = nullptr;
        failure = std::exchange(FFailure, nullptr);
    }
    if (FThreadSleep >= 0)
        SleepMilliseconds(FThreadSleep);
    if (failure)
        std::rethrow_exception(failure);
}

void TTCSC::StopThreads() {
    {
        std::scoped_lock lock(FCritSec);
        ++FJobsPosted;
    }
    FJobPosted.NotifyAll();
    FThreads.clear();
}

// After a failure to start a thread, the next call goes on from there.
void TTCSC::CreateThreads() {
    FThreads.reserve(ThreadCount());
    for (int index = static_cast<int>(FThreads.size()); index < ThreadCount(); ++index) {
        auto& thread = FThreads.emplace_back(
            std::make_unique<TCSCThread>([this, index, seen = FJobsPosted] { Execute(index, seen); }));
        thread->SetPriority(FThreadPriority);
        if (FControlProcessors)
            thread->PinTo(index / FThreadsPerProcessor);
    }
}

void TTCSC::Execute(int index, std::uint64_t jobsSeen) {
    for (;; ++jobsSeen) {
        std::unique_lock lock(FCritSec);
        FJobPosted.WaitUntil(FCritSec, [&] { return FJobsPosted != jobsSeen; });
        const Job* job = FJob;
        lock.unlock();
        if (!job)
            return;

        try {
            (*job)(index);
        } catch (...) {
            std::scoped_lock failed(FCritSec);
            FFailure = std::current_exception();
        }

        lock.lock();
        const bool last = --FBusyWorkers == 0;
        lock.unlock();
        if (last)
            FJobDone.NotifyAll();
    }
}

}  // namespace framclip
