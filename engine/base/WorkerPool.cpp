#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace framclip {
namespace {

// How many workers each thread wakes. The thread that wakes pays for each worker it wakes, and the
// worker runs a while later: fewer make more rounds before all are awake, more make each round
// longer. Three did best with fifteen workers.
constexpr int WakesPerThread = 3;

}  // namespace

// What one worker sleeps on. Only its worker waits on it, so that a ring always wakes a thread that has
// not heard it.
class TTCSC::Bell {
public:
    void Ring() {
        FRings.fetch_add(1, std::memory_order_seq_cst);
        // A worker that looks for the ring needs no more; one that sleeps, or is about to, is woken. The
        // worker says that it sleeps before it last looks, and this looks after ringing, so at least one
        // of the two sees the other.
        if (FSleeping.load(std::memory_order_seq_cst)) {
            { std::scoped_lock lock(FLock); }
            FRung.NotifyAll();
        }
    }

    // Returns the rings so far, once they are more than `heard` or `stopping` holds. Looks for a ring
    // while `looks` holds before it sleeps.
    std::uint32_t WaitPast(std::uint32_t heard, const std::atomic<bool>& stopping,
                           FunctionRef<bool()> looks) {
        const auto rung = [&] {
            return FRings.load(std::memory_order_seq_cst) != heard ||
                   stopping.load(std::memory_order_relaxed);
        };
        for (int look = 1; !rung(); ++look) {
            PauseProcessor();
            if (look % 64 == 0 && !looks()) {
                std::scoped_lock lock(FLock);
                FSleeping.store(true, std::memory_order_seq_cst);
                FRung.WaitUntil(FLock, rung);
                FSleeping.store(false, std::memory_order_relaxed);
                break;
            }
        }
        return FRings.load(std::memory_order_acquire);
    }

private:
    std::atomic<std::uint32_t> FRings = 0;
    std::atomic<bool> FSleeping = false;
    Mutex FLock;
    Condition FRung;
};

TTCSC::TTCSC(int processorCount, Clock clock) : FProcessorCount(processorCount), FClock(std::move(clock)) {}

TTCSC::~TTCSC() {
    StopThreads();
}

std::int64_t TTCSC::SteadyClock() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

// Other threads cost another price to share with: what the jobs took so far tells nothing.
void TTCSC::SetThreadsPerProcessor(int count) {
    if (count >= 1 && std::exchange(FThreadsPerProcessor, count) != count) {
        StopThreads();
        FHistories = {};
    }
}

void TTCSC::SetControlProcessors(bool pinned) {
    if (std::exchange(FControlProcessors, pinned) != pinned) {
        StopThreads();
        FHistories = {};
    }
}

void TTCSC::SetThreadPriority(ThreadPriority priority) {
    if (std::exchange(FThreadPriority, priority) == priority)
        return;
    for (const auto& thread : FThreads)
        thread->SetPriority(priority);
}

bool TTCSC::RunJob(const Post& post, Job job) {
    if (post.Threads <= 1 || post.SharedPieces <= 1) {
        RunAlone(post.AlonePieces, job);
        Finish(false);
        return false;
    }
    JobHistory& history = FHistories.at(post.Site);
    std::int64_t start = FClock();
    const bool shares = history.Shares(start, post.Shape);
    // Starting threads is no part of what sharing costs from frame to frame, nor of the time between jobs.
    const bool fresh = shares && Freshen();
    if (fresh)
        start = FClock();
    const std::int64_t period = start - std::exchange(FLastStarts.at(post.Site), start);
    if (shares)
        Offer(post.SharedPieces, post.Threads, job, start, period);
    else
        RunAlone(post.AlonePieces, job);
    const std::int64_t end = FClock();
    if (shares)
        FLastOfferEnd = end;
    if (!fresh)
        history.Took(end - start);
    Finish(shares);
    return shares;
}

void TTCSC::Share(int pieces, int threads, Job job) {
    const bool shares = pieces > 1 && threads > 1;
    if (shares) {
        CreateThreads();
        const std::int64_t now = FClock();
        Offer(pieces, threads, job, now, now - FLastOfferEnd);
        FLastOfferEnd = FClock();
    } else {
        RunAlone(pieces, job);
    }
    Finish(shares);
}

void TTCSC::RunAlone(int pieces, const Job& job) {
    for (int piece = 0; piece < pieces; ++piece) {
        try {
            job(piece, pieces, 0);
        } catch (...) {
            Fail();
        }
    }
}

void TTCSC::Offer(int pieces, int threads, const Job& job, std::int64_t now, std::int64_t period) {
    // The workers look for the next job for twice the time that it is likely to come within, when that is
    // short: the next frame's job of this site, or the next of a frame's stages, which follow each other
    // closely, whether the stream's frames do or not.
    constexpr std::int64_t LongestWait = 1'000'000;
    const std::int64_t gap = now - FLastOfferEnd;
    const std::int64_t within = std::min({period, gap, std::exchange(FLastGap, gap)});
    FLookFor.store(within <= LongestWait ? 2 * within : 0, std::memory_order_relaxed);
    LastOffered.store(this, std::memory_order_relaxed);
    FJob = &job;
    FPieces = pieces;
    FPosts.fetch_add(1, std::memory_order_relaxed);
    // Pinned workers that share this thread's processor sleep through the job.
    const int here = FControlProcessors ? CurrentProcessor() : -1;
    FSparedProcessor.store(here < FProcessorCount ? here : -1, std::memory_order_relaxed);
    FLastPlace.store(threads - 1, std::memory_order_relaxed);
    FUnfinished.store(pieces, std::memory_order_relaxed);
    FUntaken.store(pieces, std::memory_order_release);
    WakeWorkersOf(0);
    TakePieces(0, nullptr);
    WaitForTakenPieces();
    FJob = nullptr;
}

void TTCSC::Finish(bool shared) {
    std::exception_ptr failure;
    if (FFailed.exchange(false, std::memory_order_acquire)) {
        std::scoped_lock lock(FCritSec);
        failure = std::exchange(FFailure, nullptr);
    }
    if (shared && FThreadSleep >= 0)
        SleepMilliseconds(FThreadSleep);
    if (failure)
        std::rethrow_exception(failure);
}

void TTCSC::Fail() {
    std::scoped_lock failed(FCritSec);
    if (!FFailure)
        FFailure = std::current_exception();
    FFailed.store(true, std::memory_order_relaxed);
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

void TTCSC::TakePieces(int slot, std::uint32_t* wokenFor) {
    for (int untaken = FUntaken.load(std::memory_order_relaxed); untaken > 0;) {
        // Acquires what the posting thread wrote before the post, the job above all. A count left from
        // an earlier job matches only while the current one has that many pieces left, so the piece
        // taken is always one of the current job.
        if (!FUntaken.compare_exchange_weak(untaken, untaken - 1, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            continue;

        // A worker wakes its own workers for every job that it takes part in, also one that it found
        // awake, late from the one before: else they would sleep through it. One late from a job before,
        // with no place in this one, takes no more of it. Both are seen to while the piece holds the post.
        bool outside = false;
        if (wokenFor) {
            const int place = PlaceOf(slot);
            outside = place < 0 || place > FLastPlace.load(std::memory_order_relaxed);
            if (const std::uint32_t post = FPosts.load(std::memory_order_relaxed); post != *wokenFor) {
                *wokenFor = post;
                WakeWorkersOf(slot);
            }
        }
        RunPiece(untaken - 1, slot);
        if (outside)
            return;
        untaken = FUntaken.load(std::memory_order_relaxed);
    }
}

void TTCSC::RunPiece(int piece, int slot) {
    try {
        (*FJob)(piece, FPieces, slot);
    } catch (...) {
        Fail();
    }
    // Releases the piece's work to the posting thread, which may return as soon as it sees none
    // unfinished. After that this thread touches only the pool.
    if (FUnfinished.fetch_sub(1, std::memory_order_acq_rel) == 1 && slot != 0) {
        { std::scoped_lock lock(FCritSec); }
        FJobDone.NotifyAll();
    }
}

// The workers that may be woken for the current post make a tree, the posting thread at its root: the one
// at place p wakes those at 3p + 1 to 3p + 3. Their places are their slots, but for those after the
// spared ones, which move up to fill the gap.
int TTCSC::PlaceOf(int slot) const {
    const int processor = FSparedProcessor.load(std::memory_order_relaxed);
    const int before = processor * FThreadsPerProcessor;  // The spared workers hold the slots after these.
    if (processor < 0 || slot <= before)
        return slot;
    return slot <= before + FThreadsPerProcessor ? -1 : slot - FThreadsPerProcessor;
}

void TTCSC::WakeWorkersOf(int slot) {
    const int place = PlaceOf(slot);
    if (place < 0)
        return;  // Awake from a job before, and not woken for this one.
    const int processor = FSparedProcessor.load(std::memory_order_relaxed);
    const int before = processor >= 0 ? processor * FThreadsPerProcessor : ThreadCount();
    const int last = FLastPlace.load(std::memory_order_relaxed);
    const int started = FStarted.load(std::memory_order_acquire);
    for (int next = WakesPerThread * place + 1, woken = 0;
         woken < WakesPerThread && next <= last && FUntaken.load(std::memory_order_relaxed) > 0;
         ++woken, ++next) {
        const int nextSlot = next > before ? next + FThreadsPerProcessor : next;
        if (nextSlot > started)
            return;
        FBells[nextSlot - 1].Ring();
    }
}

void TTCSC::StopThreads() {
    FStopping.store(true, std::memory_order_relaxed);
    for (int index = 0; index < std::ssize(FThreads); ++index)
        FBells[index].Ring();
    FThreads.clear();
    FStarted.store(0, std::memory_order_relaxed);
    FBells.reset();
    FStopping.store(false, std::memory_order_relaxed);
}

bool TTCSC::Freshen() {
    if (CreateThreads())
        FFreshJobsLeft = FreshJobs;
    if (FFreshJobsLeft == 0)
        return false;
    --FFreshJobsLeft;
    return true;
}

// After a failure to start a thread, the next call goes on from there.
bool TTCSC::CreateThreads() {
    if (std::ssize(FThreads) == ThreadCount())
        return false;
    if (!FBells)
        FBells = std::make_unique<Bell[]>(ThreadCount());
    FThreads.reserve(ThreadCount());
    for (int index = static_cast<int>(FThreads.size()); index < ThreadCount(); ++index) {
        Bell& alarm = FBells[index];
        auto& thread = FThreads.emplace_back(
            std::make_unique<TCSCThread>([this, index, &alarm] { Execute(index + 1, alarm); }));
        thread->SetPriority(FThreadPriority);
        if (FControlProcessors)
            thread->PinTo(index / FThreadsPerProcessor);
        FStarted.store(index + 1, std::memory_order_release);
    }
    return true;
}

void TTCSC::Execute(int slot, Bell& alarm) {
    for (std::uint32_t heard = 0, wokenFor = 0;;) {
        // Another pool's job, in this process, wants the processors: its workers may be pinned to this one.
        const std::int64_t lookUntil = SteadyClock() + FLookFor.load(std::memory_order_relaxed);
        heard = alarm.WaitPast(heard, FStopping, [&] {
            return SteadyClock() < lookUntil && LastOffered.load(std::memory_order_relaxed) == this;
        });
        if (FStopping.load(std::memory_order_relaxed))
            return;
        TakePieces(slot, &wokenFor);
    }
}

}  // namespace framclip
