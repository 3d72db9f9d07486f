// Sizes, rectangles and the arithmetic of bitmap rows.
#pragma once

#include <cstdint>

namespace framclip {

struct Size {
    int Width = 0;
    int Height = 0;

    bool operator==(const Size&) const = default;
};

// Counted from the top left of the picture, whatever the row order. Right and Bottom are exclusive.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static Rect At(int left, int top, Size size) { return {left, top, left + size.Width, top + size.Height}; }
    static Rect Of(Size size) { return At(0, 0, size); }

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    Size Extent() const { return {Width(), Height()}; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool LiesWithin(Size frame) const {
        return Left >= 0 && Top >= 0 && Right <= frame.Width && Bottom <= frame.Height;
    }
    // Each of the four numbers without its sign.
    Rect Magnitudes() const;

    bool operator==(const Rect&) const = default;
};

// Pixels taken off each side.
struct Margins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const Margins&) const = default;
};

// Whether the engine can work on a frame of this size: it has pixels, its sides fit 16.16 fixed point,
// and its bytes fit 31 bits in every format.
bool IsWorkableSize(std::int64_t width, std::int64_t height);

// The length of a row padded to 4 bytes.
std::int64_t DIBStride(int width, int bits);
std::int64_t DIBImageSize(int width, int height, int bits);
// The length of a row without padding.
std::int64_t BytesPerLine(int width, int bits);

// Rounds a value that is not negative down to a multiple.
int AlignDown(int value, int multiple);
// Rounds both magnitudes down to multiples. The height keeps its sign and the width loses it.
Size AlignSize(Size size, Size multiples);

}  // namespace framclip
