#include "engine/base/WorkerPool.h"

#include <mutex>
#include <utility>

namespace framclip {
namespace {

// On a 32-bit processor too, so that taking a piece never waits for a lock.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

constexpr std::uint64_t Ticket(std::uint32_t post, std::uint32_t untaken) {
    return std::uint64_t{post} << 32 | untaken;
}

constexpr std::uint32_t PostOf(std::uint64_t ticket) {
    return static_cast<std::uint32_t>(ticket >> 32);
}

constexpr std::uint32_t UntakenOf(std::uint64_t ticket) {
    return static_cast<std::uint32_t>(ticket);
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
    const std::uint32_t post = PostOf(FTicket.load(std::memory_order_relaxed)) + 1;
    FJob = &job;
    FUnfinished.store(pieces, std::memory_order_relaxed);
    // Without the lock, which a worker may hold while its processor runs something else: a worker that
    // misses this post, because it had just found no post and was about to sleep, takes part in the next.
    FTicket.store(Ticket(post, pieces), std::memory_order_release);
    FJobPosted.NotifyAll();

    TakePieces(post, 0);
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

void TTCSC::TakePieces(std::uint32_t post, int slot) {
    std::uint64_t ticket = FTicket.load(std::memory_order_relaxed);
    for (;;) {
        if (PostOf(ticket) != post || UntakenOf(ticket) == 0)
            return;
        // Acquires what the posting thread wrote before the post, the job above all.
        if (!FTicket.compare_exchange_weak(ticket, ticket - 1, std::memory_order_acquire,
                                           std::memory_order_relaxed))
            continue;

        try {
            (*FJob)(static_cast<int>(UntakenOf(ticket)) - 1, slot);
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
        ticket = FTicket.load(std::memory_order_relaxed);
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
    const std::uint32_t seen = PostOf(FTicket.load(std::memory_order_relaxed));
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
            FJobPosted.WaitUntil(FCritSec, [&] {
                return FStopping || PostOf(FTicket.load(std::memory_order_relaxed)) != postsSeen;
            });
            if (FStopping)
                return;
            postsSeen = PostOf(FTicket.load(std::memory_order_relaxed));
        }
        TakePieces(postsSeen, slot);
    }
}

}  // namespace framclip
