#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Execution.h"
#include "engine/base/WorkerPool.h"

namespace framclip::test {
namespace {

using enum TCSCJobKind;

// Sleeps for a while in some pieces, so that the threads take pieces in ever other orders.
class Dawdler {
public:
    explicit Dawdler(unsigned seed) : FRandom(seed) {}

    // Decided on the posting thread, so that the workers only read.
    std::vector<int> PlanFor(int pieces) {
        std::vector<int> microseconds(pieces);
        for (int& wait : microseconds)
            wait = FRandom() % 4 == 0 ? static_cast<int>(FRandom() % 300) : 0;
        return microseconds;
    }

private:
    std::mt19937 FRandom;
};

// Each job's record lives only as long as its RunJob, so that a thread which touched a piece after
// that would touch freed memory, and the sanitizers would say so.
struct JobRecord {
    explicit JobRecord(int pieces) : Runs(pieces) {}

    std::vector<std::atomic<int>> Runs;
    std::atomic<int> BadSlots = 0;
};

// Up to 68 workers: more than one system wait could cover.
TEST(WorkerPool, RunsEveryPieceOnceOverManyJobsAndChangesOfThePool) {
    TTCSC pool(17);
    pool.SetThreadSleep(-1);
    Dawdler dawdler(7);
    std::set<int> slotsSeen;
    std::mutex slotsLock;
    const auto runJobs = [&] {
        for (int job = 0; job < 150; ++job) {
            const int pieces = job % 7 == 0 ? 1 : job % 5 == 0 ? 0 : 1 + job % 60;
            const std::vector<int> waits = dawdler.PlanFor(pieces);
            auto record = std::make_unique<JobRecord>(pieces);
            pool.RunJob(pieces, [&, slots = pool.SlotCount()](int piece, int slot) {
                if (slot < 0 || slot >= slots)
                    ++record->BadSlots;
                {
                    std::scoped_lock lock(slotsLock);
                    slotsSeen.insert(slot);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(waits.at(piece)));
                ++record->Runs.at(piece);
            });
            for (int piece = 0; piece < pieces; ++piece)
                ASSERT_EQ(record->Runs[piece], 1) << "job " << job << ", piece " << piece;
            ASSERT_EQ(record->BadSlots, 0);
        }
    };

    for (int perProcessor : {1, 4, 2}) {
        pool.SetThreadsPerProcessor(perProcessor);
        pool.SetThreadsPerProcessor(0);
        ASSERT_EQ(pool.SlotCount(), 17 * perProcessor + 1);
        runJobs();
        pool.SetControlProcessors(perProcessor != 4);
        pool.SetThreadPriority(perProcessor == 4 ? ThreadPriority::Lowest : ThreadPriority::Normal);
        runJobs();
        pool.StopThreads();
        runJobs();
    }
    // The posting thread always works; the workers join in whenever they are awake.
    EXPECT_TRUE(slotsSeen.contains(0));
    EXPECT_GT(slotsSeen.size(), 1u);
}

// A job of one piece wakes no worker: it runs where it is posted.
TEST(WorkerPool, KeepsAJobOfOnePieceOnThePostingThread) {
    TTCSC pool(12);
    pool.SetThreadSleep(-1);
    for (int job = 0; job < 100; ++job) {
        std::vector<int> slots;
        pool.RunJob(1, [&](int piece, int slot) { slots.push_back(piece * 100 + slot); });
        ASSERT_EQ(slots, std::vector{0});
    }
}

// Runs jobs whose every piece after the first waits until `threads` threads hold one, so that each ends
// only if the workers that woke first woke the others. Returns the slots that took part.
std::set<int> SlotsOfJobsThatNeed(TTCSC& pool, int threads) {
    std::set<int> slots;
    std::mutex slotsLock;
    for (int job = 0; job < 20; ++job) {
        std::atomic<int> holding = 0;
        std::atomic<bool> gaveUp = false;
        pool.RunJob(1 + threads, [&](int piece, int slot) {
            {
                std::scoped_lock lock(slotsLock);
                slots.insert(slot);
            }
            if (piece == 0) {
                // Long enough that waking the workers pays, however slow the machine.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return;
            }
            ++holding;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (holding < threads && !gaveUp) {
                if (std::chrono::steady_clock::now() > deadline)
                    gaveUp = true;
                std::this_thread::yield();
            }
        });
        EXPECT_FALSE(gaveUp) << "job " << job << ": " << holding << " of " << threads << " threads took part";
        if (gaveUp)
            break;
    }
    return slots;
}

TEST(WorkerPool, WakesEveryWorkerForAJobThatNeedsThemAll) {
    TTCSC pool(5);
    pool.SetThreadsPerProcessor(3);
    pool.SetControlProcessors(false);
    pool.SetThreadSleep(-1);
    EXPECT_EQ(std::ssize(SlotsOfJobsThatNeed(pool, pool.SlotCount())), pool.SlotCount());
}

// Woken, they would only take that processor from the posting thread. The others close the gap in the
// order of waking.
TEST(WorkerPool, LeavesThePinnedWorkersOfThePostingThreadsProcessorAsleep) {
    TTCSC pool(4);
    pool.SetThreadsPerProcessor(2);
    pool.SetThreadSleep(-1);
    std::atomic<bool> go = false;
    bool pinned = false;
    std::set<int> slots;
    {
        Thread poster([&] {
            while (!go)
                std::this_thread::yield();
            pinned = CurrentProcessor() == 1;
            if (pinned)
                slots = SlotsOfJobsThatNeed(pool, pool.SlotCount() - 2);
        });
        poster.PinTo(1);
        go = true;
    }
    if (!pinned)
        GTEST_SKIP() << "This machine would not pin a thread to its second processor";
    EXPECT_EQ(slots, (std::set{0, 1, 2, 5, 6, 7, 8}));
}

TEST(WorkerPool, ReportsAFailedPieceAndGoesOn) {
    TTCSC pool(3);
    std::vector<std::atomic<int>> runs(9);
    const auto job = [&](int piece, int) {
        if (runs[piece]++ == 0 && piece % 4 == 1)
            throw std::bad_alloc();
    };
    EXPECT_THROW(pool.RunJob(9, job), std::bad_alloc);
    EXPECT_NO_THROW(pool.RunJob(9, job));
    for (const auto& count : runs)
        EXPECT_EQ(count, 2);
}

TEST(WorkerPool, BandsKeepChromaRowsWhole) {
    EXPECT_EQ(BandOf({Convert, FormatCode::YV12, 486}, 1, 4), (Band{120, 120, 1}));
    EXPECT_EQ(BandOf({Convert, FormatCode::YV12, 486}, 3, 4), (Band{360, 126, 3}));
    EXPECT_EQ(BandOf({Crop, FormatCode::RGB24, 100}, 2, 3), (Band{64, 36, 2}));
    EXPECT_EQ(BandOf({Quantize, FormatCode::RGB32, 7}, 3, 4), (Band{0, 7, 3}));

    // 1080 rows in 4-row granules for 16 threads: the first granule alone, then 64 pieces of 16 or 20 rows.
    const TCSCJob crop{Crop, FormatCode::YV12, 1080};
    ASSERT_EQ(PieceCount(crop, 16), 65);
    EXPECT_EQ(PieceOf(crop, 0, 65), (Band{0, 4}));
    EXPECT_EQ(PieceOf(crop, 1, 65), (Band{4, 16}));
    EXPECT_EQ(PieceOf(crop, 2, 65), (Band{20, 16}));
    EXPECT_EQ(PieceOf(crop, 4, 65), (Band{52, 16}));
    EXPECT_EQ(PieceOf(crop, 5, 65), (Band{68, 20}));
    EXPECT_EQ(PieceOf(crop, 64, 65), (Band{1060, 20}));
    // Fewer granules than threads: one piece each, the last one short.
    const TCSCJob flip{Flip, FormatCode::RGB24, 7};
    ASSERT_EQ(PieceCount(flip, 16), 4);
    EXPECT_EQ(PieceOf(flip, 3, 4), (Band{6, 1}));
    EXPECT_EQ(PieceCount({Flip, FormatCode::RGB24, 0}, 16), 0);
}

// Run's side of it: which bands come out, and on which slots, however the pieces are taken.
TEST(WorkerPool, CutsAJobIntoPiecesUnlessItsBytesDependOnTheBands) {
    TTCSC pool(3);
    pool.SetThreadSleep(-1);
    pool.SetControlProcessors(false);
    const Execution pooled{{}, {}, &pool};
    Dawdler dawdler(11);
    for (int round = 0; round < 40; ++round) {
        for (const TCSCJob job : {TCSCJob{Quantize, FormatCode::RGB32, 203, true},
                                  TCSCJob{Convert, FormatCode::NV12, 203 + round % 5 * 4}}) {
            const std::vector<int> waits = dawdler.PlanFor(job.Extent);
            std::mutex lock;
            std::vector<Band> bands;
            std::vector<int> rows(job.Extent);
            pooled.Run(job, [&](Band band) {
                std::this_thread::sleep_for(std::chrono::microseconds(waits[band.First]));
                std::scoped_lock held(lock);
                bands.push_back(band);
                for (int row = band.First; row < band.First + band.Count; ++row)
                    ++rows[row];
            });
            ASSERT_EQ(rows, std::vector(job.Extent, 1));
            std::set<std::pair<int, int>> cut;
            for (const Band& band : bands) {
                ASSERT_LT(band.Worker, pooled.SlotCount());
                ASSERT_TRUE(job.Banded || band.First % 4 == 0) << band.First;
                cut.emplace(band.First, band.Count);
            }
            if (job.Banded) {
                EXPECT_EQ(cut, (std::set<std::pair<int, int>>{{0, 66}, {66, 66}, {132, 71}}));
            } else {
                EXPECT_EQ(std::ssize(cut), PieceCount(job, 4));
            }
        }
    }
}

TEST(WorkerPool, StaysAwayFromFramesTooSmallToShare) {
    TTCSC pool(4);
    const Execution pooled{{}, {}, &pool};
    EXPECT_EQ(pooled.LimitedBy({128, 128}).Pool, &pool);
    EXPECT_EQ(pooled.LimitedBy({127, 480}).Pool, nullptr);
    EXPECT_EQ(pooled.LimitedBy({127, 480}).SlotCount(), 1);
}

}  // namespace
}  // namespace framclip::test
