/*
 * Converts colours in integer arithmetic, without any shared state.
 */
#include "engine/imageops/ColorValue.h"

namespace framclip {

Pixel32 ColorToRGBQuad(ColorValue color) {
    return MakePixel(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
}

std::uint32_t RGBToYUVColor(Pixel32 quad) {
    const auto sample = [quad](int red, int green, int blue, int offset) -> std::uint32_t {
        return ((red * RedOf(quad) + green * GreenOf(quad) + blue * BlueOf(quad) + 128) >> 8) + offset;
    };
    // White sums to 56228, which gives Y 219 + 16 = 235; its chroma weights cancel, leaving 128.
    return sample(66, 129, 25, 16) | sample(112, -94, -18, 128) << 16 | sample(-38, -74, 112, 128) << 24;
}

}  // namespace framclip
