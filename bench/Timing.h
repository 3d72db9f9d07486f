// The clock behind the tables.
#pragma once

#include <functional>
#include <vector>

#include "bench/Comparison.h"

namespace framclip::bench {

inline constexpr int Repetitions = 25;
// A window lasts this long, and holds this many frames at least: a window of one or two long frames is
// as much luck as one frame.
inline constexpr double SecondsPerWindow = 0.02;
inline constexpr int FramesPerWindow = 10;
// With every processor busy the scheduler hands each processor around in slices of milliseconds, so that
// a window of 20 ms gets anything from a third to two thirds of its processor.
inline constexpr double SecondsPerBusyWindow = 0.1;

// Each entry's median window, in the order of `prepares`. Every repetition gives each entry one window,
// set up anew by its `Prepare` outside the timing, in the order given and backwards every other time: so
// two neighbours are timed next to each other in every repetition, and neither always goes first. On a
// shared machine disturbances come often enough that the best window is as much luck as the worst, and
// the median is neither.
std::vector<double> MedianTimes(const std::vector<std::function<Work()>>& prepares, double secondsPerWindow);

}  // namespace framclip::bench
