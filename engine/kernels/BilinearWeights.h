#pragma once

#include <cstdint>

namespace framclip {
namespace {

// Something for each of the four pixels around a position.
struct Corners {
    std::uint32_t TopLeft, TopRight, BottomLeft, BottomRight;
};

// For a position in 16.16 fixed point. They sum to 65537, so that truncating a blend does not darken a flat
// area. One alone may be 65536.
inline Corners WeightsAt(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t fx = x & 0xFFFF;
    const std::uint32_t fy = y & 0xFFFF;
    const std::uint32_t top = 0x10000 - fy;
    const std::uint32_t bottom = fy + 1;
    const std::uint32_t topRight = fx * top >> 16;
    const std::uint32_t bottomRight = fx * bottom >> 16;
    return {top - topRight, topRight, bottom - bottomRight, bottomRight};
}

}  // namespace
}  // namespace framclip
