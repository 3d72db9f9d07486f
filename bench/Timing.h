// The clock behind the tables.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/Comparison.h"

namespace framclip::bench {

// In the order in which they are timed within a repetition, forwards and backwards by turns.
using Contestants = std::vector<std::pair<std::string, std::function<Work()>>>;
using Microseconds = std::map<std::string, double>;

inline constexpr int Repetitions = 25;
// A repetition lasts this long, and holds this many frames at least: a window of one or two long frames is
// as much luck as one frame.
inline constexpr double SecondsPerRepetition = 0.02;
inline constexpr int FramesPerRepetition = 10;
// With every processor busy the scheduler hands each processor around in slices of milliseconds, so that
// a window of 20 ms gets anything from a third to two thirds of its processor.
inline constexpr double SecondsPerBusyRepetition = 0.1;

// Each contestant's median repetition. The repetitions are interleaved, which spreads a passing
// disturbance over all contestants; on a shared machine disturbances come often enough that the best
// repetition is as much luck as the worst, and the median is neither.
Microseconds MedianTimes(const Contestants& contestants, double secondsPerRepetition);

}  // namespace framclip::bench
