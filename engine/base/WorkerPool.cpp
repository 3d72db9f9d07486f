#include "engine/base/WorkerPool.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace framclip {
namespace {

// Nanoseconds, in a count that runs round every four seconds: enough for the differences taken here.
std::uint32_t Now() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

}  // namespace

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

void TTCSC::RunJob(int pieces, Job job) {
    if (pieces <= 0)
        return;
    CreateThreads();
    FJob = &job;
    FUnfinished.store(pieces, std::memory_order_relaxed);
    FUntaken.store(pieces - 1, std::memory_order_release);

    // The last piece is this thread's, and tells how long the others take. The workers are woken only
    // when what is left would outlast the time they have been seen to take to wake.
    FWakeStart.store(0, std::memory_order_relaxed);
    FWakeTime = (3 * FWakeTime + FLastWakeTime.load(std::memory_order_relaxed)) / 4;
    const std::uint32_t start = Now();
    RunPiece(pieces - 1, 0);
    const std::uint32_t now = Now();
    if (const int left = FUntaken.load(std::memory_order_relaxed);
        std::int64_t{left} * (now - start) > FWakeTime) {
        // Without the lock, which a worker may hold while its processor runs something else: a worker
        // that misses this post, because it had just found none and was about to sleep, takes part in
        // the next.
        FWakeStart.store(now | 1, std::memory_order_relaxed);
        FPosts.fetch_add(1, std::memory_order_release);
        FJobPosted.NotifyAll();
    }
    TakePieces(0);
    WaitForTakenPieces();
    FJob = nullptr;

    std::exception_ptr failure;
    if (FFailed.exchange(false, std::memory_order_acquire)) {
        std::scoped_lock lock(FCritSec);
        failure = std::exchange(FFailure, nullptr);
    }
    if (FThreadSleep >= 0)
        SleepMilliseconds(FThreadSleep);
    if (failure)
        std::rethrow_exception(failure);
}

// Those left are short, most often: a while of looking saves a sleep and the wake-up after it.
void TTCSC::WaitForTakenPieces() {
    constexpr int Looks = 4096;
    for (int look = 0; look < Looks; ++look) {
        if (FUnfinished.load(std::memory_order_acquire) == 0)
            return;
        PauseProcessor();
    }
    std::scoped_lock lock(FCritSec);
    FJobDone.WaitUntil(FCritSec, [&] { return FUnfinished.load(std::memory_order_acquire) == 0; });
}

void TTCSC::TakePieces(int slot) {
    for (int untaken = FUntaken.load(std::memory_order_relaxed); untaken > 0;) {
        // Acquires what the posting thread wrote before the post, the job above all. A count left from
        // an earlier job matches only while the current one has that many pieces left, so the piece
        // taken is always one of the current job.
        if (!FUntaken.compare_exchange_weak(untaken, untaken - 1, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            continue;

        // The first worker to take a piece of a post that woke the workers times the wake-up.
        if (slot != 0) {
            if (const std::uint32_t woken = FWakeStart.exchange(0, std::memory_order_relaxed))
                FLastWakeTime.store(Now() - woken, std::memory_order_relaxed);
        }
        RunPiece(untaken - 1, slot);
        untaken = FUntaken.load(std::memory_order_relaxed);
    }
}

void TTCSC::RunPiece(int piece, int slot) {
    try {
        (*FJob)(piece, slot);
    } catch (...) {
        std::scoped_lock failed(FCritSec);
        if (!FFailure)
            FFailure = std::current_exception();
        FFailed.store(true, std::memory_order_relaxed);
    }
    // Releases the piece's work to the posting thread, which may return as soon as it sees none
    // unfinished. After that this thread touches only the pool.
    if (FUnfinished.fetch_sub(1, std::memory_order_acq_rel) == 1 && slot != 0) {
        { std::scoped_lock lock(FCritSec); }
        FJobDone.NotifyAll();
    }
}

void TTCSC::StopThreads() {
    {
        std::scoped_lock lock(FCritSec);
        FStopping = true;
    }
    FJobPosted.NotifyAll();
    FThreads.clear();
    std::scoped_lock lock(FCritSec);
    FStopping = false;
}

// After a failure to start a thread, the next call goes on from there.
void TTCSC::CreateThreads() {
    FThreads.reserve(ThreadCount());
    const std::uint32_t seen = FPosts.load(std::memory_order_relaxed);
    for (int index = static_cast<int>(FThreads.size()); index < ThreadCount(); ++index) {
        auto& thread = FThreads.emplace_back(
            std::make_unique<TCSCThread>([this, index, seen] { Execute(index + 1, seen); }));
        thread->SetPriority(FThreadPriority);
        if (FControlProcessors)
            thread->PinTo(index / FThreadsPerProcessor);
    }
}

void TTCSC::Execute(int slot, std::uint32_t postsSeen) {
    for (;;) {
        {
            std::scoped_lock lock(FCritSec);
            FJobPosted.WaitUntil(
                FCritSec, [&] { return FStopping || FPosts.load(std::memory_order_relaxed) != postsSeen; });
            if (FStopping)
                return;
            postsSeen = FPosts.load(std::memory_order_relaxed);
        }
        TakePieces(slot);
    }
}

}  // namespace framclip
