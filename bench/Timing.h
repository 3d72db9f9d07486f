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

// Each contestant's best repetition: whatever else the machine does can only add time. The repetitions
// are interleaved, which spreads a passing disturbance over all contestants.
Microseconds BestTimes(const Contestants& contestants);

}  // namespace framclip::bench
