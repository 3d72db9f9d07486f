// The effects on 32-bit pictures, as a caller names them.
#pragma once

#include <array>
#include <cstdint>

namespace framclip {

// With the parameters that each reads. An effect leaves the fourth byte alone unless it says "all bytes".
enum class EffectKind : std::uint8_t {
    None,
    Invert,  // All bytes.
    Table1,  // Blue, green and red go through one of the EffectTables.
    Table2,
    Table3,
    Table4,
    Grayscale,
    TintedGray,   // Depth: how far green lies above blue, and red above green.
    TintedGray2,  // Depth: the same, but red three times as far.
    Threshold,    // Luma; the pixel for those above it; the pixel for the rest. All bytes.
    NoRed,
    NoGreen,
    NoBlue,
    Table5,
    Emboss,                 // Offset, 0 to 4.
    Blur,                   // Passes. All bytes.
    CornerAverage,          // Distance. All bytes.
    CornerAverageRepeated,  // Passes; distance, at least 2. All bytes.
    Table6,
    Solarize,    // How many of the brightest grey levels are inverted.
    Desaturate,  // Amount, 0 to 255.
    And,         // Mask. All bytes.
    Or,
    Xor,
    SineCurve,   // Passes.
    NoiseMono,   // Amplitude. All bytes, by one offset.
    NoiseColor,  // Amplitude. All bytes, each by its own.
    Mosaic,      // Block size. All bytes.
    MosaicGrid,  // Block size; blocks' size over lines' width, at least 4; the lines' ColorValue. All bytes.
    PictureTiles,  // Tiles per side. All bytes. Needs a bitmap.
};

// Every value is safe: one out of range is limited, or makes the effect do nothing.
using EffectParams = std::array<std::int32_t, 3>;

using ToneCurve = std::array<std::uint8_t, 256>;
using EffectTables = std::array<ToneCurve, 6>;

}  // namespace framclip
