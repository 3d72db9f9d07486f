// The algorithms behind Dither.h, over a tier's arithmetic and a 16-bit format.
#pragma once

#include "engine/kernels/dither/DitherTables.h"
#include "engine/kernels/dither/ErrorDiffusion.h"

namespace framclip {
namespace {

enum class OrderedWalk { FromFirstRow, FromLastRowInPlace };

template <class Math, class Format, const auto& Matrix, OrderedWalk Walk>
void DitherOrdered(FrameView source, FrameView target) {
    constexpr bool InPlace = Walk == OrderedWalk::FromLastRowInPlace;
    constexpr unsigned Side = sizeof Matrix[0];
    constexpr unsigned Scale = Side * Side / 16;  // Either matrix adds 16 at most.
    for (int step = 0; step < source.Height; ++step) {
        Pixel32 thresholds[Side];
        for (unsigned x = 0; x < Side; ++x)
            thresholds[x] = Matrix[step % Side][x] / Scale * MakePixel(1, 1, 1);

        const int y = InPlace ? source.Height - 1 - step : step;
        std::uint8_t* const from = source.Pixels.Row(y);
        std::uint8_t* const to = target.Pixels.Row(y);
        for (int x = 0; x < source.Width; ++x) {
            const Pixel32 pixel = Math::AddSaturated(Rgb32::Load(from + 4 * x), thresholds[x % Side]);
            if constexpr (InPlace)
                Rgb32::Store(from + 4 * x, pixel);
            Format::Store(to + 2 * x, pixel);
        }
    }
    Math::Finish();
}

// The error is what the format drops of a pixel, as far as it lies in `ErrorBits`.
template <class Math, class Format, DiffusionWeights Weights, Pixel32 ErrorBits>
void DiffuseDroppedBits(FrameView source, FrameView target) {
    constexpr Pixel32 Dropped = MakePixel(7, 0xFF >> Format::GreenBits, 7);
    DiffuseErrors<Math, Weights>(source, [=](std::uint8_t* at, Pixel32 pixel, int x, int y) {
        Rgb32::Store(at, pixel);
        Format::Store(target.Pixels.Row(y) + 2 * x, pixel);
        return Math::Difference(pixel & Dropped & ErrorBits, 0);
    });
}

// A sixteenth of an error below 8 is nothing, however it is rounded.
template <class Math, class Format>
constexpr auto DitherFinely =
    DiffuseDroppedBits<Math, Format, DiffusionWeights{7, 3, 5, 0}, MakePixel(7, 7, 7)>;

// Only an error's bit of value 4 is passed on, so that its half and its quarters are exact.
template <class Math, class Format>
constexpr auto DitherCoarsely =
    DiffuseDroppedBits<Math, Format, DiffusionWeights{8, 0, 4, 4}, MakePixel(4, 4, 4)>;

}  // namespace
}  // namespace framclip
