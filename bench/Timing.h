// The clock behind the table. Each benchmark program links one of its two implementations.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/Comparison.h"

namespace framclip::bench {

// In the order in which they are timed within a repetition.
using Contestants = std::vector<std::pair<std::string, std::function<Work()>>>;
using Microseconds = std::map<std::string, double>;

inline constexpr int Repetitions = 9;
inline constexpr double SecondsPerRepetition = 0.02;

// Each contestant's median repetition. The repetitions are interleaved, which spreads a passing
// disturbance over all contestants; on a shared machine disturbances come often enough that the best
// repetition is as much luck as the worst, and the median is neither.
Microseconds MedianTimes(const Contestants& contestants);

// The median of a repetition's times, which it reorders.
double Median(std::vector<double>& times);

}  // namespace framclip::bench
