// The search behind every PaletteSearch, over a way to measure distances.
#pragma once

#include "engine/base/Format.h"

namespace framclip {

enum class Ties { ToFirst, ToLast };

// The index rides below the distance, so one comparison without a branch also settles ties.
template <Ties Rule, class Distance>
int FindNearest(const Palette& palette, Distance distanceTo) {
    constexpr unsigned Reversal = Rule == Ties::ToLast ? 0xFF : 0;
    unsigned best = ~0u;
#pragma GCC unroll 4
    for (unsigned index = 0; index < palette.size(); ++index) {
        const unsigned score = distanceTo(palette[index]) << 8 | (index ^ Reversal);
        best = score < best ? score : best;
    }
    return (best & 0xFF) ^ Reversal;
}

}  // namespace framclip
