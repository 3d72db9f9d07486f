#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Timing.h"

namespace framclip::bench {
namespace {

class BestKeeper : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double time = run.GetAdjustedRealTime();
            double& best = Best.try_emplace(run.run_name.function_name, time).first->second;
            best = std::min(best, time);
        }
    }

    Microseconds Best;
};

}  // namespace

Microseconds BestTimes(const Contestants& contestants) {
    char program[] = "bench", interleave[] = "--benchmark_enable_random_interleaving=true";
    char* arguments[] = {program, interleave};
    int count = std::size(arguments);
    benchmark::Initialize(&count, arguments);
    benchmark::ClearRegisteredBenchmarks();  // Those of an earlier call.

    for (const auto& [name, prepare] : contestants) {
        const auto measure = [prepare](benchmark::State& state) {
            const Work work = prepare();
            work();
            for (auto _ : state)
                work();
        };
        benchmark::RegisterBenchmark(name.c_str(), measure)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
    }
    BestKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    return keeper.Best;
}

}  // namespace framclip::bench
