// Error diffusion in a 32-bit frame, for the 16-bit formats and for palettes alike. `Math` is
// PlainChannels or MmxChannels.
#pragma once

#include "engine/base/Frame.h"
#include "engine/kernels/Pixels.h"

namespace framclip {

// How many sixteenths of a pixel's error each neighbour gets. "Below" is the row that comes next.
struct DiffusionWeights {
    int Right, BelowLeft, Below, BelowRight;
};

namespace {

template <class Math, int Sixteenths>
[[gnu::always_inline]] inline void PassShare(std::uint8_t* neighbour, typename Math::Error error) {
    if constexpr (Sixteenths != 0)
        Rgb32::Store(neighbour, Math::template AddShare<Sixteenths>(Rgb32::Load(neighbour), error));
}

// Walks from the last row to the first, and uses the row ahead as the error buffer.
// `settle(at, pixel, x, y)` gets each pixel's address and its value with all the shares that it has
// received; it stores what is to stay there, and returns the error.
template <class Math, DiffusionWeights Weights, class Settle>
void DiffuseErrors(FrameView frame, Settle settle) {
    for (int y = frame.Height - 1; y >= 0; --y) {
        std::uint8_t* at = frame.Pixels.Row(y);
        typename Math::Error error{};
        for (int x = 0; x < frame.Width; ++x, at += 4) {
            error = settle(at, Math::template AddShare<Weights.Right>(Rgb32::Load(at), error), x, y);
            if (y == 0)
                continue;
            std::uint8_t* const below = at - frame.Pixels.Stride;
            if (x > 0)
                PassShare<Math, Weights.BelowLeft>(below - 4, error);
            PassShare<Math, Weights.Below>(below, error);
            if (x + 1 < frame.Width)
                PassShare<Math, Weights.BelowRight>(below + 4, error);
        }
    }
    Math::Finish();
}

}  // namespace
}  // namespace framclip
