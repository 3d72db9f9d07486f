// Colours as callers name them, and as pixels hold them.
#pragma once

#include <cstdint>

#include "engine/kernels/Pixels.h"

namespace framclip {

// 0x00BBGGRR, the reverse of a pixel.
using ColorValue = std::uint32_t;
inline constexpr ColorValue clNone = 0x1FFFFFFF;

// Bytes blue, green, red, 0.
Pixel32 ColorToRGBQuad(ColorValue color);
// Bytes Y, 0, Cr, Cb in BT.601's studio range.
std::uint32_t RGBToYUVColor(Pixel32 quad);

}  // namespace framclip
