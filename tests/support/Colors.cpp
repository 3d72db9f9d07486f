/*
 * Paints scenes of colours into frames and reads frames back as colours, so that pictures in
 * different formats can be compared by what they show. Paint asks the scene for each pixel and
 * stores it through Pack or PaintYuv; DeviationFrom reads it back through ColorAt, which undoes
 * those steps. LooksLike compares raw samples instead, so both its pictures must store them in the
 * same way. Scenes count rows from the top: Paint turns them into stored rows itself, while
 * reading leaves that to SamplesAt.
 */
#include "tests/support/Colors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace framclip::test {
namespace {

using enum FormatCode;

// Adding a half before the cut rounds to the nearest level: 128 with a top of 7 is 3.51, which
// becomes 4. The value must lie within 0 to 255, or the result spills into the next field in Pack.
int Level(float value, int top) {
    return static_cast<int>(value * top / 255 + 0.5f);
}

std::uint32_t Pack(FormatCode format, Color c) {
    switch (format) {
    // An index into the palette that Paint fills, with 3 bits of red, 3 of green and 2 of blue.
    case RGB8: return Level(c.R, 7) << 5 | Level(c.G, 7) << 2 | Level(c.B, 3);
    case RGB555: return Level(c.R, 31) << 10 | Level(c.G, 31) << 5 | Level(c.B, 31);
    case RGB565: return Level(c.R, 31) << 11 | Level(c.G, 63) << 5 | Level(c.B, 31);
    default: return Level(c.R, 255) << 16 | Level(c.G, 255) << 8 | Level(c.B, 255);
    }
}

Color Unpack(std::uint32_t value, int greenBits, int otherBits) {
    const auto field = [&](int shift, int bits) {
        // Dividing by the largest value of the field makes full scale 255 at any width: 31 of 31
        // gives 255, and 16 of 31 gives 131.6.
        return (value >> shift & ((1 << bits) - 1)) * 255.f / ((1 << bits) - 1);
    };
    return {field(otherBits + greenBits, otherBits), field(otherBits, greenBits), field(0, otherBits)};
}

void PaintYuv(const FrameView& frame, int x, int row, Color c) {
    const float luma = 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
    const std::uint8_t y = 16 + Level(luma, 219);
    // The half in 128.5 is for rounding, and the sum stays positive, so the cast rounds to
    // nearest. Pure blue has a luma of 29.07 and gives 240.5, stored as 240.
    const auto u = static_cast<std::uint8_t>(128.5f + (c.B - luma) / 1.772f * 224 / 255);
    const auto v = static_cast<std::uint8_t>(128.5f + (c.R - luma) / 1.402f * 224 / 255);
    if (!Is420(frame.Format)) {
        std::uint8_t* const pixel = frame.Pixels.Row(row) + 2 * x;
        const int chroma = frame.Format == UYVY ? 0 : 1;
        pixel[1 - chroma] = y;
        // Two pixels share one U and one V, which the even one writes. In YUY2 the pixel at x = 2
        // puts Y in byte 4, U in 5 and V in 7.
        if (x % 2 == 0) {
            pixel[chroma] = frame.Format == YVYU ? v : u;
            pixel[chroma + 2] = frame.Format == YVYU ? u : v;
        }
        return;
    }
    frame.Pixels.Row(row)[x] = y;
    // The last row of an odd height has no chroma row of its own: with 5 rows, rows 0 and 2 write
    // chroma and row 4 does not.
    if (x % 2 == 0 && row % 2 == 0 && row + 1 < frame.Height) {
        frame.U.Row(row / 2)[IsNV12(frame.Format) ? x : x / 2] = u;
        frame.V.Row(row / 2)[IsNV12(frame.Format) ? x + 1 : x / 2] = v;
    }
}

Color ColorAt(const ConstFrameView& frame, int x, int y) {
    const auto [a, b, c, _] = SamplesAt(frame, x, y);
    if (IsYUVFormat(frame.Format)) {
        const float luma = (a - 16) * 255.f / 219;
        const float blue = luma + (b - 128) * 1.772f * 255 / 224;
        const float red = luma + (c - 128) * 1.402f * 255 / 224;
        // Green is what remains of the luma once red and blue are taken out. Nothing is clamped,
        // so a channel may come out a little below 0 or above 255.
        return {red, (luma - 0.299f * red - 0.114f * blue) / 0.587f, blue};
    }
    switch (frame.Format) {
    case RGB8: return Unpack((*frame.Colors)[a], 8, 8);
    case RGB555: return Unpack(a | b << 8, 5, 5);
    case RGB565: return Unpack(a | b << 8, 6, 5);
    default: return Unpack(a | b << 8 | c << 16, 8, 8);
    }
}

}  // namespace

Color Ramp(float u, float v) {
    // Every channel stays between 48 and 208, clear of the ends where clipping would hide an
    // error.
    return {48 + RampRise * u, 48 + RampRise * v, 208 - RampRise * (u + v) / 2};
}

void Paint(TestFrame& frame, const Scene& scene) {
    // Filled whatever the format. Index 182 has red 5, green 5 and blue 2, which makes the colour
    // (182, 182, 170).
    for (int index = 0; index < 256; ++index)
        frame.Colors[index] =
            (index >> 5) * 255 / 7 << 16 | (index >> 2 & 7) * 255 / 7 << 8 | (index & 3) * 85;

    const FrameView view = frame.View();
    const int size = Describe(view.Format).BytesPerPixel;
    const bool yuv = IsYUVFormat(view.Format);
    for (int y = 0; y < view.Height; ++y) {
        const int row = view.TopDown ? y : view.Height - 1 - y;
        for (int x = 0; x < view.Width; ++x) {
            if (yuv) {
                PaintYuv(view, x, row, scene(x, y));
            } else {
                const std::uint32_t pixel = Pack(view.Format, scene(x, y));
                // Copies the low bytes of the value, blue first in the 24-bit and 32-bit formats,
                // and needs no alignment of the pixel.
                std::memcpy(view.Pixels.Row(row) + x * size, &pixel, size);
            }
        }
    }
}

Deviation DeviationFrom(const ConstFrameView& frame, const Scene& scene) {
    double sum = 0;
    float largest = 0;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            const Color seen = ColorAt(frame, x, y), meant = scene(x, y);
            const float worst = std::max(
                {std::abs(seen.R - meant.R), std::abs(seen.G - meant.G), std::abs(seen.B - meant.B)});
            sum += worst;
            largest = std::max(largest, worst);
        }
    }
    return {static_cast<float>(sum / frame.Width / frame.Height), largest};
}

float Coarseness(FormatCode format) {
    switch (format) {
    // Blue has four levels, 85 apart, so rounding alone can move it by 42.5.
    case RGB8: return 48;
    case RGB555:
    case RGB565: return 12;
    default: return IsYUVFormat(format) ? 4 : 1;
    }
}

bool LooksLike(const ConstFrameView& picture, const ConstFrameView& card, int reach, int tolerance) {
    if (picture.Extent() != card.Extent())
        return false;
    const auto alike = [&](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) < tolerance;
    };
    // The margin keeps the search for neighbours inside the card. A card no wider or higher than
    // twice `reach` has no pixel left to compare, and the answer is true.
    for (int y = reach; y < card.Height - reach; ++y) {
        for (int x = reach; x < card.Width - reach; ++x) {
            const auto expected = SamplesAt(card, x, y);
            bool flat = true;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    flat &= SamplesAt(card, x + dx, y + dy) == expected;
            // Flatness is judged on the card alone, so a flaw in the picture close to an outline
            // goes unnoticed.
            if (flat && !alike(SamplesAt(picture, x, y), expected))
                return false;
        }
    }
    return true;
}

}  // namespace framclip::test
