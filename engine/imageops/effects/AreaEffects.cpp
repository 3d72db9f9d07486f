// The effects that make a pixel from others. They work in place, so the order of their visits is part of
// the result.
#include <algorithm>

#include "engine/imageops/ColorValue.h"
#include "engine/imageops/effects/EffectKernels.h"

namespace framclip {
namespace {

// The picture by coordinates.
struct Grid : FrameView {
    Pixel32 At(int x, int y) const { return Rgb32::Load(Pixels.Row(y) + Rgb32::Bytes * x); }
    void Set(int x, int y, Pixel32 pixel) const { Rgb32::Store(Pixels.Row(y) + Rgb32::Bytes * x, pixel); }
};

Grid FromTop(const EffectCall& call) {
    return {call.Pixels.InRowOrder(true)};
}

// Byte by byte, rounded down. Every second byte is summed at once, in the room that the others leave.
template <class... Pixels>
Pixel32 MeanOfBytes(Pixels... pixels) {
    constexpr Pixel32 EvenBytes = 0x00FF00FF;
    static_assert(sizeof...(pixels) == 2 || sizeof...(pixels) == 4);
    const Pixel32 even = ((pixels & EvenBytes) + ...) / sizeof...(pixels);
    const Pixel32 odd = ((pixels >> 8 & EvenBytes) + ...) / sizeof...(pixels);
    return (even & EvenBytes) | (odd & EvenBytes) << 8;
}

// Half the difference to a pixel above and to the right, around middle grey.
void Emboss(const EffectCall& call) {
    const Grid grid = FromTop(call);
    const int offset = std::clamp(call.Params[0], 0, 4);
    for (int y = grid.Height - 1; y >= 0; --y) {
        for (int x = 0; x < grid.Width; ++x) {
            const Pixel32 pixel = grid.At(x, y);
            const Pixel32 partner = grid.At(x + offset < grid.Width ? x + offset : x, std::max(y - 1, 0));
            grid.Set(x, y, (pixel & OpaqueAlpha) | (MeanOfBytes(pixel, ~partner) & ~OpaqueAlpha));
        }
    }
}

void Blur(const EffectCall& call) {
    const Grid grid = FromTop(call);
    for (int pass = 0; pass < call.Params[0]; ++pass) {
        for (int y = 1; y < grid.Height - 1; ++y) {
            for (int x = 1; x < grid.Width - 1; ++x)
                grid.Set(
                    x, y,
                    MeanOfBytes(grid.At(x, y - 1), grid.At(x, y + 1), grid.At(x - 1, y), grid.At(x + 1, y)));
        }
    }
}

// The indices `distance` before and after one of `count`. The first falls back on the index itself; the
// second counts back from the end by it.
std::pair<int, int> EitherSide(int index, int distance, int count) {
    return {index >= distance ? index - distance : index,
            distance < count - index ? index + distance : std::min(count - index, count - 1)};
}

void AverageCorners(const Grid grid, int distance) {
    for (int y = 0; y < grid.Height; ++y) {
        const auto [top, bottom] = EitherSide(y, distance, grid.Height);
        for (int x = 0; x < grid.Width; ++x) {
            const auto [left, right] = EitherSide(x, distance, grid.Width);
            grid.Set(x, y,
                     MeanOfBytes(grid.At(left, top), grid.At(right, top), grid.At(left, bottom),
                                 grid.At(right, bottom)));
        }
    }
}

void CornerAverage(const EffectCall& call) {
    if (call.Params[0] > 0)
        AverageCorners(FromTop(call), call.Params[0]);
}

void CornerAverageRepeated(const EffectCall& call) {
    for (int pass = 0; pass < call.Params[0]; ++pass)
        AverageCorners(FromTop(call), std::max(call.Params[1], 2));
}

// Each block takes its top left pixel, except in its last `lineWidth` rows and columns.
void PaintBlocks(const Grid grid, int size, int lineWidth, Pixel32 lineColor) {
    if (size < 2)
        return;
    const int face = size - lineWidth;
    for (int y = 0; y < grid.Height; ++y) {
        const int row = y % size;
        for (int left = 0; left < grid.Width; left += size) {
            const Pixel32 color = row < face ? grid.At(left, y - row) : lineColor;
            for (int column = 0; column < std::min(size, grid.Width - left); ++column)
                grid.Set(left + column, y, column < face ? color : lineColor);
        }
    }
}

void Mosaic(const EffectCall& call) {
    PaintBlocks(FromTop(call), call.Params[0], 0, 0);
}

void MosaicGrid(const EffectCall& call) {
    const auto [size, divisor, color] = call.Params;
    PaintBlocks(FromTop(call), size, std::max(size / std::max(divisor, 4), 1), ColorToRGBQuad(color));
}

}  // namespace

const EffectKernel EffectEmboss = Emboss;
const EffectKernel EffectBlur = Blur;
const EffectKernel EffectCornerAverage = CornerAverage;
const EffectKernel EffectCornerAverageRepeated = CornerAverageRepeated;
const EffectKernel EffectMosaic = Mosaic;
const EffectKernel EffectMosaicGrid = MosaicGrid;

}  // namespace framclip
