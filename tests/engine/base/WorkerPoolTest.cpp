#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Execution.h"
#include "engine/base/WorkerPool.h"

namespace framclip::test {
namespace {

TEST(WorkerPool, RunsEveryJobOnceOnEveryWorkerThroughChangesOfThePool) {
    TTCSC pool(17);
    pool.SetThreadSleep(-1);
    pool.SetControlProcessors(false);
    for (int perProcessor : {1, 4, 2}) {
        pool.SetThreadsPerProcessor(perProcessor);
        pool.SetThreadsPerProcessor(0);
        std::vector<int> runs(17 * perProcessor);
        for (int job = 0; job < 50; ++job)
            pool.RunJob([&](int worker) { ++runs.at(worker); });
        EXPECT_EQ(runs, std::vector(runs.size(), 50));
    }
}

TEST(WorkerPool, ReportsAFailedBandAndGoesOn) {
    TTCSC pool(3);
    std::vector<int> runs(3);
    const auto job = [&](int worker) {
        if (runs[worker]++ == 0 && worker == 1)
            throw std::bad_alloc();
    };
    EXPECT_THROW(pool.RunJob(job), std::bad_alloc);
    EXPECT_NO_THROW(pool.RunJob(job));
    EXPECT_EQ(runs, std::vector(3, 2));
}

TEST(WorkerPool, BandsKeepChromaRowsWhole) {
    using enum TCSCJobKind;
    EXPECT_EQ(BandOf({Convert, FormatCode::YV12, 486, 0}, 1, 4), (Band{120, 120, 1}));
    EXPECT_EQ(BandOf({Convert, FormatCode::YV12, 486, 0}, 3, 4), (Band{360, 126, 3}));
    EXPECT_EQ(BandOf({Crop, FormatCode::RGB24, 100, 0}, 2, 3), (Band{64, 36, 2}));
    EXPECT_EQ(BandOf({Quantize, FormatCode::RGB32, 7, 0}, 3, 4), (Band{0, 7, 3}));
}

TEST(WorkerPool, IsSparedCheapJobsAndSmallFrames) {
    TTCSC pool(4);
    const auto staysHere = [&](Size size, Cycles cost) {
        const auto caller = std::this_thread::get_id();
        bool here = false;
        Execution{{}, {}, &pool}.LimitedBy(size).Run(
            {TCSCJobKind::Convert, FormatCode::RGB32, size.Height, cost}, [&](Band band) {
                if (band.Worker == 0)
                    here = std::this_thread::get_id() == caller;
            });
        return here;
    };
    EXPECT_FALSE(staysHere({128, 128}, DefaultPoolThreshold));
    EXPECT_TRUE(staysHere({128, 128}, DefaultPoolThreshold - 1));
    EXPECT_TRUE(staysHere({127, 480}, AlwaysBanded));
}

}  // namespace
}  // namespace framclip::test
