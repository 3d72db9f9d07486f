/*
 * Times the contestants with Google Benchmark and returns one median per name. MedianTimes
 * registers every contestant and runs them with their repetitions interleaved, while a reporter
 * that prints nothing collects the times. Registrations are global to the library, so those left
 * over are cleared before new ones are made.
 */
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Timing.h"

namespace framclip::bench {
namespace {

class TimesKeeper : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also yield aggregates such as the mean, which must not count as times.
            if (run.run_type != Run::RT_Iteration)
                continue;
            All[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    std::map<std::string, std::vector<double>> All;
};

}  // namespace

Microseconds MedianTimes(const Contestants& contestants) {
    char program[] = "bench", interleave[] = "--benchmark_enable_random_interleaving=true";
    char* arguments[] = {program, interleave};
    int count = std::size(arguments);
    benchmark::Initialize(&count, arguments);
    benchmark::ClearRegisteredBenchmarks();  // Those of an earlier call.

    for (const auto& [name, prepare] : contestants) {
        const auto measure = [prepare](benchmark::State& state) {
            // Preparation and the first frame come before the loop and so stay untimed.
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
    TimesKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    Microseconds times;
    for (auto& [name, each] : keeper.All)
        times[name] = Median(each);
    return times;
}

}  // namespace framclip::bench
