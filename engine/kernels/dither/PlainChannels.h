// The arithmetic of dithering, a channel at a time.
#pragma once

#include "engine/kernels/Pixels.h"
#include "engine/kernels/dither/DitherTables.h"

namespace framclip {
namespace {

// Sums saturate in each of blue, green and red, and leave the fourth byte as it is.
struct PlainChannels {
    struct Error {
        int Blue, Green, Red;
    };

    static Pixel32 AddSaturated(Pixel32 pixel, Pixel32 amounts) { return Add(pixel, Difference(amounts, 0)); }

    static Error Difference(Pixel32 wanted, Pixel32 shown) {
        return {BlueOf(wanted) - BlueOf(shown), GreenOf(wanted) - GreenOf(shown),
                RedOf(wanted) - RedOf(shown)};
    }

    // The share is rounded to nearest.
    template <int Sixteenths>
    [[gnu::always_inline]] static Pixel32 AddShare(Pixel32 pixel, Error error) {
        const std::int16_t* const share = &FSErrorTables<Sixteenths>[LargestError];
        return Add(pixel, {share[error.Blue], share[error.Green], share[error.Red]});
    }

    static void Finish() {}

private:
    [[gnu::always_inline]] static Pixel32 Add(Pixel32 pixel, Error amounts) {
        return (pixel & OpaqueAlpha) | MakePixel(ClampToByte(BlueOf(pixel) + amounts.Blue),
                                                 ClampToByte(GreenOf(pixel) + amounts.Green),
                                                 ClampToByte(RedOf(pixel) + amounts.Red));
    }
};

}  // namespace
}  // namespace framclip
