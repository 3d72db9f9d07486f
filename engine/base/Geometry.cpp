/*
 * Does the arithmetic of sizes, rectangles and bitmap rows, with row and image sizes in 64 bits.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace framclip {

Rect Rect::Magnitudes() const {
    const auto magnitude = [](int value) {
        // The lowest int has no positive counterpart, so it is raised by one first.
        return std::abs(std::max(value, -std::numeric_limits<int>::max()));
    };
    return {magnitude(Left), magnitude(Top), magnitude(Right), magnitude(Bottom)};
}

bool IsWorkableSize(std::int64_t width, std::int64_t height) {
    // The sides are checked first, which keeps the product below from overflowing.
    constexpr int MaxSide = std::numeric_limits<std::int16_t>::max();
    return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide &&
           4 * width * height <= std::numeric_limits<std::int32_t>::max();
}

std::int64_t DIBStride(int width, int bits) {
    // Three pixels of 24 bits are 72 bits: 103 / 32 gives 3 words, or 12 bytes.
    return (std::int64_t{width} * bits + 31) / 32 * 4;
}

std::int64_t DIBImageSize(int width, int height, int bits) {
    return DIBStride(width, bits) * std::abs(std::int64_t{height});
}

std::int64_t BytesPerLine(int width, int bits) {
    return std::abs(std::int64_t{width} * bits / 8);
}

int AlignDown(int value, int multiple) {
    return value / multiple * multiple;
}

Size AlignSize(Size size, Size multiples) {
    // Division truncates towards zero, so a height of -5 with multiple 2 becomes -4.
    return {AlignDown(std::abs(size.Width), multiples.Width),
            size.Height / multiples.Height * multiples.Height};
}

}  // namespace framclip
