// The arithmetic of dithering in MMX registers: a pixel's channels side by side.
#pragma once

#include "engine/kernels/Pixels.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {
namespace {

// Like PlainChannels, but a share is rounded down.
struct MmxChannels {
    using Error = Mmx::Vector;  // In 16-bit lanes.

    static Pixel32 AddSaturated(Pixel32 pixel, Pixel32 amounts) {
        return MmxToInt(Mmx::AddSaturatedU8(IntToMmx(pixel), IntToMmx(amounts)));
    }

    static Error Difference(Pixel32 wanted, Pixel32 shown) { return Mmx::Sub16(Widen(wanted), Widen(shown)); }

    template <int Sixteenths>
    static Pixel32 AddShare(Pixel32 pixel, Error error) {
        const auto weights = _mm_setr_pi16(Sixteenths, Sixteenths, Sixteenths, 0);
        const auto sum = Mmx::Add16(Widen(pixel), Mmx::ShiftRightSigned16(Mmx::MulLow16(error, weights), 4));
        return MmxToInt(Mmx::PackUnsigned16(sum, sum));
    }

    static void Finish() { Mmx::Finish(); }

private:
    static Mmx::Vector Widen(Pixel32 pixel) { return Mmx::ZipLow8(IntToMmx(pixel), Mmx::Zero()); }
};

}  // namespace
}  // namespace framclip
