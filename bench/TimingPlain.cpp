// For the Windows build, for which Debian has no Google Benchmark.
#include <algorithm>
#include <chrono>

#include "bench/Timing.h"

namespace framclip::bench {
namespace {

double MeanMicroseconds(const Work& work) {
    using Clock = std::chrono::steady_clock;
    work();  // The first frame sets things up.

    const auto start = Clock::now();
    std::chrono::duration<double> taken{};
    int count = 0;
    for (; taken.count() < SecondsPerRepetition; ++count) {
        work();
        taken = Clock::now() - start;
    }
    return taken.count() * 1e6 / count;
}

}  // namespace

Microseconds BestTimes(const Contestants& contestants) {
    Microseconds times;
    for (int repetition = 0; repetition < Repetitions; ++repetition) {
        for (const auto& [name, prepare] : contestants) {
            const double time = MeanMicroseconds(prepare());
            times[name] = repetition ? std::min(times[name], time) : time;
        }
    }
    return times;
}

}  // namespace framclip::bench
