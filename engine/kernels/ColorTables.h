// BT.601 in studio range, in the two forms that the kernels compute with: tables of rounded products for
// the plain members, fixed-point factors for the vector members. The two differ by a step or two.
#pragma once

#include <cstdint>

namespace framclip {

inline constexpr int LumaOffset = 16;
inline constexpr int ChromaOffset = 128;

using ColorTable = std::int32_t[256];

template <class Weight>
struct ChannelWeights {
    Weight Blue, Green, Red;
};

// A component is the sum of its three weighted channels and its offset, and needs no clamping.
template <class Weight>
struct RgbToYuvMatrix {
    ChannelWeights<Weight> Y, U, V;
};

// A channel is the sum of YScale and its chroma terms, clamped. The terms of green fall as chroma rises.
template <class Weight>
struct YuvToRgbMatrix {
    Weight YScale, VToR, VToG, UToG, UToB;
};

// Indexed by a byte as it is stored.
extern const RgbToYuvMatrix<ColorTable> RGB2YUVFloatTables;
extern const YuvToRgbMatrix<ColorTable> YUV2RGBTables;

// In units of 1 / 32768.
inline constexpr RgbToYuvMatrix<std::int16_t> RGB2YUVMMXConsts = {
    .Y = {3208, 16519, 8414},
    .U = {14392, -9535, -4857},
    .V = {-2340, -12052, 14392},
};

// In units of 1 / 8192, for samples without their offsets.
inline constexpr YuvToRgbMatrix<std::int16_t> YUV2RGBMMXConsts = {
    .YScale = 9535, .VToR = 13074, .VToG = -6660, .UToG = -3203, .UToB = 16531};

}  // namespace framclip
