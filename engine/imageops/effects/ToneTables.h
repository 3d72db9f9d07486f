// The fixed tables of the effects. The compiler works them out, so every build has the same.
#pragma once

#include <numbers>

#include "engine/imageops/effects/Effect.h"

namespace framclip {

// Entry i is that many thousandths of i, rounded to nearest with ties to even.
consteval ToneCurve BuildShareTable(int thousandths) {
    ToneCurve table{};
    for (int value = 0; value < 256; ++value) {
        const int exact = value * thousandths;
        table[value] = (exact + 499 + exact / 1000 % 2) / 1000;
    }
    return table;
}

// A quarter of a sine wave, from 0 to 255.
consteval ToneCurve BuildSineTable() {
    // At 30° the value is exactly 127.5, which the error of floating point must not take below the tie.
    constexpr double Half = 0.5 + 1e-9;
    ToneCurve table{};
    for (int value = 0; value < 256; ++value)
        table[value] = static_cast<std::uint8_t>(255 * __builtin_sin(value * std::numbers::pi / 510) + Half);
    return table;
}

// What each channel adds to a pixel's luma.
inline constexpr struct LumaShares {
    ToneCurve Red, Green, Blue;
} GrayTables{BuildShareTable(299), BuildShareTable(587), BuildShareTable(114)};

inline constexpr ToneCurve SineTable = BuildSineTable();

}  // namespace framclip
