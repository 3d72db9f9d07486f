#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace framclip {

// To the nearest integer, a tie to the even one. Nothing for a value that has no such int.
inline std::optional<int> Round(long double value) {
    if (!(std::fabs(value) <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace framclip
