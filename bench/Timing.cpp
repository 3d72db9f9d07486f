/*
 * Measures each entry in repeated windows and reduces them to one median, in microseconds per
 * frame. For every window MedianTimes prepares the work anew, and MeanMicroseconds runs it until
 * the window is over. Once all windows are in, Median picks each entry's middle one.
 */
#include "bench/Timing.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace framclip::bench {
namespace {

double MeanMicroseconds(const Work& work, double seconds) {
    using Clock = std::chrono::steady_clock;
    work();  // The first frame sets things up.

    const auto start = Clock::now();
    std::chrono::duration<double> taken{};
    int count = 0;
    // Both conditions must be met: with 0.02 s, frames of 5 ms run 10 times, for 50 ms, and frames
    // of 0.1 ms about 200 times.
    for (; taken.count() < seconds || count < FramesPerWindow; ++count) {
        work();
        taken = Clock::now() - start;
    }
    return taken.count() * 1e6 / count;
}

// Reorders `times`.
double Median(std::vector<double>& times) {
    // With 25 windows this is index 12, the 13th smallest.
    const auto middle = times.begin() + std::ssize(times) / 2;
    std::ranges::nth_element(times, middle);
    return *middle;
}

}  // namespace

std::vector<double> MedianTimes(const std::vector<std::function<Work()>>& prepares, double secondsPerWindow) {
    std::vector<std::vector<double>> windows(prepares.size());
    for (int repetition = 0; repetition < Repetitions; ++repetition) {
        for (std::size_t step = 0; step < prepares.size(); ++step) {
            const std::size_t index = repetition % 2 ? prepares.size() - 1 - step : step;
            windows[index].push_back(MeanMicroseconds(prepares[index](), secondsPerWindow));
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& each : windows)
        medians.push_back(Median(each));
    return medians;
}

}  // namespace framclip::bench
