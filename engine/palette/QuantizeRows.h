// The two algorithms behind Quantize.h.
#pragma once

#include "engine/kernels/dither/ErrorDiffusion.h"
#include "engine/palette/InverseMap.h"

namespace framclip {
namespace {

constexpr DiffusionWeights FloydSteinberg{7, 3, 5, 1};
// These weights add up to 12 against the 16 of FloydSteinberg, so less of each error is passed on.
constexpr DiffusionWeights RightAndBelow{7, 0, 5, 0};

// The entry is returned as well as stored, so that dithering measures the error against what the
// frame now holds.
template <PaletteSearch Search>
[[gnu::always_inline]] inline Pixel32 StoreEntry(const InverseMap& map, std::uint8_t* at, Pixel32 pixel) {
    const Pixel32 entry = map.GetPalette()[map.NearestColorIndex(pixel, Search)];
    Rgb32::Store(at, entry);
    return entry;
}

template <class Simd, PaletteSearch Search>
void MapPixels(const InverseMap& map, FrameView pixels) {
    for (int y = 0; y < pixels.Height; ++y) {
        std::uint8_t* at = pixels.Pixels.Row(y);
        for (int x = 0; x < pixels.Width; ++x, at += 4)
            StoreEntry<Search>(map, at, Rgb32::Load(at));
    }
    // FindBySad uses the MMX registers, which x87 code shares, so this has to follow the last
    // lookup.
    Simd::Finish();
}

template <class Math, PaletteSearch Search, DiffusionWeights Weights>
void DitherPixels(const InverseMap& map, FrameView pixels) {
    DiffuseErrors<Math, Weights>(pixels, [&](std::uint8_t* at, Pixel32 pixel, int, int) {
        return Math::Difference(pixel, StoreEntry<Search>(map, at, pixel));
    });
}

}  // namespace
}  // namespace framclip
