#include "bench/Timing.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace framclip::bench {
namespace {

double MeanMicroseconds(const Work& work, double seconds) {
    using Clock = std::chrono::steady_clock;
    work();  // The first frame sets things up.

    const auto start = Clock::now();
    std::chrono::duration<double> taken{};
    int count = 0;
    for (; taken.count() < seconds || count < FramesPerRepetition; ++count) {
        work();
        taken = Clock::now() - start;
    }
    return taken.count() * 1e6 / count;
}

// Reorders `times`.
double Median(std::vector<double>& times) {
    const auto middle = times.begin() + std::ssize(times) / 2;
    std::ranges::nth_element(times, middle);
    return *middle;
}

}  // namespace

Microseconds MedianTimes(const Contestants& contestants, double secondsPerRepetition) {
    std::map<std::string, std::vector<double>> all;
    // Every other repetition runs backwards, so that no contestant always follows the same one.
    for (int repetition = 0; repetition < Repetitions; ++repetition) {
        for (std::size_t index = 0; index < contestants.size(); ++index) {
            const auto& [name, prepare] =
                contestants[repetition % 2 ? contestants.size() - 1 - index : index];
            all[name].push_back(MeanMicroseconds(prepare(), secondsPerRepetition));
        }
    }
    Microseconds times;
    for (auto& [name, each] : all)
        times[name] = Median(each);
    return times;
}

}  // namespace framclip::bench
