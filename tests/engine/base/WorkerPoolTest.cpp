#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Execution.h"
#include "engine/base/WorkerPool.h"
#include "tests/support/TestFrame.h"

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

// Each job's record lives only as long as its Share, so that a thread which touched a piece after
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
            pool.Share(pieces, pool.ThreadCount(), [&, slots = pool.SlotCount()](int piece, int, int slot) {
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

// A job of one piece, or for one thread, wakes no worker: it runs where it is posted.
TEST(WorkerPool, KeepsAJobOfOnePieceOnThePostingThread) {
    TTCSC pool(12);
    pool.SetThreadSleep(-1);
    for (int job = 0; job < 100; ++job) {
        std::vector<int> slots;
        const auto record = [&](int piece, int pieces, int slot) {
            slots.push_back(piece * 100 + pieces * 10 + slot);
        };
        pool.Share(1, 12, record);
        pool.Share(2, 1, record);
        ASSERT_EQ(slots, (std::vector{10, 20, 120}));
    }
}

// Runs jobs whose every piece waits until `threads` threads hold one, so that each ends only if the
// workers that woke first woke the others. Returns the slots that took part.
std::set<int> SlotsOfJobsThatNeed(TTCSC& pool, int threads) {
    std::set<int> slots;
    std::mutex slotsLock;
    for (int job = 0; job < 20; ++job) {
        std::atomic<int> holding = 0;
        std::atomic<bool> gaveUp = false;
        pool.Share(threads, threads, [&](int, int, int slot) {
            {
                std::scoped_lock lock(slotsLock);
                slots.insert(slot);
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

// The posting thread counts as one of the threads that the settings give.
TEST(WorkerPool, WakesAsManyWorkersAsAJobMayHave) {
    TTCSC pool(5);
    pool.SetThreadsPerProcessor(3);
    pool.SetControlProcessors(false);
    pool.SetThreadSleep(-1);
    EXPECT_EQ(std::ssize(SlotsOfJobsThatNeed(pool, pool.ThreadCount())), pool.ThreadCount());
    EXPECT_EQ(SlotsOfJobsThatNeed(pool, 4), (std::set{0, 1, 2, 3}));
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
                slots = SlotsOfJobsThatNeed(pool, pool.ThreadCount() - 1);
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
    for (const int threads : {3, 1}) {
        std::vector<std::atomic<int>> runs(9);
        const auto job = [&](int piece, int, int) {
            if (runs[piece]++ == 0 && piece % 4 == 1)
                throw std::bad_alloc();
        };
        EXPECT_THROW(pool.Share(9, threads, job), std::bad_alloc);
        EXPECT_NO_THROW(pool.Share(9, threads, job));
        for (const auto& count : runs)
            EXPECT_EQ(count, 2);
    }
}

TEST(WorkerPool, BandsKeepChromaRowsWhole) {
    EXPECT_EQ(BandOf({Convert, FormatCode::YV12, 486}, 1, 4), (Band{120, 120, 1}));
    EXPECT_EQ(BandOf({Convert, FormatCode::YV12, 486}, 3, 4), (Band{360, 126, 3}));
    EXPECT_EQ(BandOf({Crop, FormatCode::RGB24, 100}, 2, 3), (Band{64, 36, 2}));
    EXPECT_EQ(BandOf({Quantize, FormatCode::RGB32, 7}, 3, 4), (Band{0, 7, 3}));

    // 1080 rows in 4-row granules for 16 threads: 64 pieces of 16 or 20 rows.
    const TCSCJob crop{Crop, FormatCode::YV12, 1080};
    ASSERT_EQ(PieceCount(crop, 16), 64);
    EXPECT_EQ(PieceOf(crop, 0, 64), (Band{0, 16}));
    EXPECT_EQ(PieceOf(crop, 3, 64), (Band{48, 16}));
    EXPECT_EQ(PieceOf(crop, 4, 64), (Band{64, 20}));
    EXPECT_EQ(PieceOf(crop, 63, 64), (Band{1060, 20}));
    // Alone, one piece.
    EXPECT_EQ(PieceOf(crop, 0, 1), (Band{0, 1080}));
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
            } else if (std::ssize(cut) != 1) {
                EXPECT_EQ(std::ssize(cut), PieceCount(job, 3));
            }
        }
    }
}

// One job site's frames on a pool of 15 threads whose clock is the test's: a job takes what the test says,
// alone or shared, and each frame lasts 40 ms in all. Nothing here waits for time to pass.
class Stream {
public:
    static constexpr std::int64_t FrameTime = 40'000'000;
    static constexpr int Rows = 1080;

    Stream() : FPool(15, [this] { return FNow.load(); }) {
        FPool.SetControlProcessors(false);
        FPool.SetThreadSleep(-1);
    }

    // How each of `frames` frames ran its job, when it takes `alone` or `shared` microseconds: "s" for
    // shared, "." for alone.
    std::string Frames(int frames, int alone, int shared) {
        std::string ways;
        for (int frame = 0; frame < frames; ++frame) {
            const std::int64_t start = FNow;
            std::atomic<bool> wasShared = false, wasAlone = false;
            Execution{{}, {}, &FPool}.Run({Crop, FormatCode::YV12, Rows}, [&](Band band) {
                if (band.Count == Rows)
                    wasAlone = true, FNow += alone * 1000;
                else if (!wasShared.exchange(true))
                    FNow += shared * 1000;
            });
            EXPECT_NE(wasShared, wasAlone);
            ways += wasShared ? 's' : '.';
            FNow = start + FrameTime;
        }
        return ways;
    }

private:
    std::atomic<std::int64_t> FNow = 1'000'000'000;
    TTCSC FPool;
};

int Shared(const std::string& frames) {
    return static_cast<int>(std::ranges::count(frames, 's'));
}

// In 200 frames, 8 s at 25 a second, the first 18 jobs warm up and try running alone, and the first 8 that
// new workers share count for nothing; sharing is tried for three jobs every half second, and running alone
// for two jobs or more every two seconds.
TEST(PoolDecision, SharesAJobThatPaysSharedAndNoOtherOne) {
    EXPECT_GE(Shared(Stream().Frames(200, 6000, 1000)), 200 - 18 - 2 * 4);
    EXPECT_LE(Shared(Stream().Frames(200, 100, 300)), 8 + 3 * 16);
    EXPECT_LE(Shared(Stream().Frames(200, 1000, 1000)), 8 + 3 * 16);  // A tie keeps the other threads free.
}

TEST(PoolDecision, NoticesAChangeOfLoadWithinASecondOfVideo) {
    Stream stream;
    stream.Frames(100, 6000, 1000);
    // Every processor is busy, and a shared job waits for workers that do not get to run: within five
    // frames the job runs alone, but for a try of three jobs every half second.
    const std::string busy = stream.Frames(30, 7000, 12000);
    ASSERT_LE(busy.find('.'), 5u) << busy;
    EXPECT_LE(std::ranges::count(busy.substr(busy.find('.')), 's'), 2 * 3) << busy;
    // The load is gone: within half a second the job is shared again.
    const std::string idle = stream.Frames(30, 6000, 1000);
    ASSERT_LE(idle.find('s'), 13u) << idle;
    EXPECT_LE(std::ranges::count(idle.substr(idle.find('s')), '.'), 2 * 2) << idle;
}

// 404 rows give 12 threads 32 rows each; 63 give none a second one.
TEST(PoolDecision, GivesAJobTooSmallForEveryThreadFewerThreads) {
    TTCSC pool(15);
    pool.SetControlProcessors(false);
    pool.SetThreadSleep(-1);
    const Execution pooled{{}, {}, &pool};
    EXPECT_EQ(pooled.LimitedBy({1920, 1080}).ThreadCount(), 15);
    const Execution dvd = pooled.LimitedBy({720, 404});
    EXPECT_EQ(dvd.ThreadCount(), 12);
    EXPECT_EQ(dvd.LimitedBy({1920, 1072}).ThreadCount(), 12);
    EXPECT_EQ(pooled.LimitedBy({720, 63}).Pool, nullptr);
    EXPECT_EQ(pooled.LimitedBy({63, 720}).SlotCount(), 1);

    for (int job = 0; job < 20; ++job) {
        std::mutex lock;
        std::set<int> slots;
        std::vector<Band> bands;
        dvd.Run({Quantize, FormatCode::RGB32, 404, true}, [&](Band band) {
            std::scoped_lock held(lock);
            slots.insert(band.Worker);
            bands.push_back(band);
        });
        ASSERT_EQ(bands.size(), 12u);
        for (const Band& band : bands)
            EXPECT_GE(band.Count, 32);
        EXPECT_LE(*slots.rbegin(), 11);
    }
}

TEST(PoolDecision, KeepsToTheThreadsThatTheSettingsGive) {
    TestConverter converter(Sse2Processor, 4);
    const TestFrame frame({FormatCode::YV12, 1920, 1080});
    converter.Bind(frame.View());
    EXPECT_TRUE(converter.ThreadsUsable());
    converter.SetUseMultithreading(false);
    EXPECT_FALSE(converter.ThreadsUsable());

    // Two threads for each of three processors, the posting thread among them, and every job shared.
    std::int64_t now = 0;
    TTCSC pool(3, [&] { return now; });
    pool.SetThreadsPerProcessor(2);
    pool.SetControlProcessors(false);
    pool.SetThreadSleep(-1);
    const Execution pooled{{}, {}, &pool};
    ASSERT_EQ(pooled.ThreadCount(), 6);
    Dawdler dawdler(3);
    std::set<int> slots;
    std::mutex lock;
    for (int job = 0; job < 50; ++job) {
        const std::vector<int> waits = dawdler.PlanFor(Stream::Rows);
        pooled.Run({Convert, FormatCode::RGB32, Stream::Rows}, [&](Band band) {
            std::this_thread::sleep_for(std::chrono::microseconds(waits[band.First] / 10));
            std::scoped_lock held(lock);
            slots.insert(band.Worker);
            now += band.Count == Stream::Rows ? 1000 : 1;
        });
    }
    EXPECT_LE(*slots.rbegin(), 5);
}

}  // namespace
}  // namespace framclip::test
