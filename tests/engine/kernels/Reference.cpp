/*
 * Works out, one pixel at a time, what a conversion must write, and compares a converted frame
 * with it. IsConversionOf walks the pixels; where the formats differ, Expected turns the source
 * pixel into colour or YUV samples and brings them into the form in which the target stores them.
 * The chroma of an RGB source comes from ChromaOfRgb, which combines the pixels of one cell. The
 * Arithmetic handed down picks rounded floating point for plain members or shifted integers for
 * vector ones, so results must match exactly, without a tolerance.
 */
#include "tests/engine/kernels/Reference.h"

#include <algorithm>
#include <cmath>

namespace framclip::test {
namespace {

using enum FormatCode;
using Samples = std::array<int, 4>;  // B, G, R, A; or Y, U, V.

Samples ColorAt(const ConstFrameView& frame, int x, int y, bool replicate) {
    const Samples bytes = SamplesAt(frame, x, y);
    if (frame.Format == RGB8) {
        const auto entry = static_cast<int>((*frame.Colors)[bytes[0]]);
        return {entry & 255, entry >> 8 & 255, entry >> 16 & 255, entry >> 24 & 255};
    }
    if (frame.Format != RGB555 && frame.Format != RGB565)
        return bytes;
    const int word = bytes[0] + 256 * bytes[1];
    // Replication fills the low bits with the field's own top bits, so that full intensity stays
    // full: five bits of 31 give 248 | 7 = 255, but 248 without it. Six bits are shifted by 2 and
    // filled from value >> 4.
    const auto field = [&](int start, int bits) {
        const int value = (word >> start) % (1 << bits);
        return value << (8 - bits) | (replicate ? value >> (2 * bits - 8) : 0);
    };
    const int green = frame.Format == RGB565 ? 6 : 5;
    return {field(0, 5), field(5, green), field(5 + green, 5), 0};
}

// The result has the shape in which SamplesAt reads the target back: two bytes, low one first, for
// a 16-bit format, and a zero in place of alpha for RGB24.
Samples Stored(Samples color, FormatCode format) {
    const auto [b, g, r, a] = color;
    if (format == RGB555 || format == RGB565) {
        const int word = b / 8 + (format == RGB565 ? g / 4 * 32 + r / 8 * 2048 : g / 8 * 32 + r / 8 * 1024);
        return {word % 256, word / 256};
    }
    return {b, g, r, format == RGB24 ? 0 : a};
}

// Halves go away from zero, whatever rounding mode the processor is in.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// The two arithmetics part below black. For Y = 0 and U = 255, plain luma is -19 and blue 256 - 19
// = 237; vector luma stops at 0, so blue is 256, clamped to 255.
Samples ColorOf(Samples yuv, bool vector) {
    const int y = yuv[0] - 16, u = yuv[1] - 128, v = yuv[2] - 128;
    const auto term = [](int chroma, double factor) { return Round(chroma * factor * 255 / 224); };
    const int luma = vector ? std::max(y, 0) * 9535 >> 13 : Round(y * 255.0 / 219);
    const int b = vector ? u * 16531 >> 13 : term(u, 1.772);
    const int g = vector ? (u * -3203 >> 13) + (v * -6660 >> 13) : -term(u, 0.34414) - term(v, 0.71414);
    const int r = vector ? v * 13074 >> 13 : term(v, 1.402);
    return {std::clamp(luma + b, 0, 255), std::clamp(luma + g, 0, 255), std::clamp(luma + r, 0, 255), 255};
}

// Component 0, 1 or 2 without its offset; in vector arithmetic, times 32768.
int Weighted(Samples color, int component, bool vector) {
    // Rows are Y, U and V, columns B, G and R. Both fixed chroma rows add up to 0, so any grey
    // gives exactly 128.
    static constexpr int Fixed[3][3] = {{3208, 16519, 8414}, {14392, -9535, -4857}, {-2340, -12052, 14392}};
    static constexpr double Real[3][3] = {
        {0.114, 0.587, 0.299}, {0.5, -0.33126, -0.16874}, {-0.08131, -0.41869, 0.5}};
    int sum = 0;
    // Plain arithmetic rounds each product before adding. The vector sum stays unshifted, because
    // callers may add two pixels before they drop the fraction.
    for (int i = 0; i < 3; ++i) {
        sum += vector ? color[i] * Fixed[component][i]
                      : Round(color[i] * Real[component][i] * (component == 0 ? 219 : 224) / 255);
    }
    return sum;
}

// The pixels that share a chroma sample; Right and Bottom are inclusive.
struct Cell {
    int Left, Top, Right, Bottom;
};

int ChromaOfRgb(const ConstFrameView& source, Cell cell, int component, Arithmetic arithmetic) {
    const auto at = [&](int x, int y) {
        return Weighted(ColorAt(source, x, y, arithmetic.Vector), component, arithmetic.Vector);
    };
    if (arithmetic.Quality == QualityLevel::Fast)
        return 128 + (arithmetic.Vector ? at(cell.Left, cell.Top) >> 15 : at(cell.Right, cell.Bottom));
    if (arithmetic.Vector) {
        // The shift by 16 removes the factor 32768 and halves the sum of the two pixels in one
        // step, so only one rounding down takes place.
        const auto ofRow = [&](int y) { return 128 + ((at(cell.Left, y) + at(cell.Right, y)) >> 16); };
        return (ofRow(cell.Top) + ofRow(cell.Bottom)) / 2;
    }
    // This is a running mean, not a true average: the first pixel counts twice and later ones
    // weigh more. For U of red, blue, black and white it goes 90, 90, 165, 146, 137.
    int mean = 128 + at(cell.Left, cell.Top);
    for (int y = cell.Top; y <= cell.Bottom; ++y) {
        for (int x = cell.Left; x <= cell.Right; ++x)
            mean = (mean + 128 + at(x, y)) / 2;
    }
    return mean;
}

Samples Expected(const ConstFrameView& source, FormatCode format, int x, int y, Arithmetic arithmetic) {
    const auto [vector, quality] = arithmetic;
    const bool fromYuv = IsYUVFormat(source.Format);
    if (!IsYUVFormat(format)) {
        const bool replicate = !Is32Bit(format) || quality == QualityLevel::High;
        return Stored(fromYuv ? ColorOf(SamplesAt(source, x, y), vector) : ColorAt(source, x, y, replicate),
                      format);
    }

    Samples yuv{fromYuv ? SamplesAt(source, x, y)[0]
                        : 16 + (Weighted(ColorAt(source, x, y, vector), 0, vector) >> (vector ? 15 : 0)),
                128, 128};
    // One row has no chroma row in 4:2:0, so neutral chroma is expected. Going on would put the
    // top of the cell at row -2.
    if (Is420(format) && source.Height == 1)
        return yuv;
    // The last row of an odd height joins the cell above it: with three rows, row 2 uses rows 0
    // and 1. An odd width instead leaves a last cell one pixel wide.
    const int top = Is420(format) ? std::min(y / 2, source.Height / 2 - 1) * 2 : y;
    const Cell cell{x / 2 * 2, top, std::min(x | 1, source.Width - 1), Is420(format) ? top + 1 : top};
    for (int i : {1, 2}) {
        // Vector averages round up: 10 and 11 give 11, but 10 in plain arithmetic. In 4:2:2 both
        // rows are the same, so the sample passes unchanged.
        yuv[i] = fromYuv
                     ? (SamplesAt(source, x, cell.Top)[i] + SamplesAt(source, x, cell.Bottom)[i] + vector) / 2
                     : ChromaOfRgb(source, cell, i, arithmetic);
    }
    return yuv;
}

}  // namespace

::testing::AssertionResult IsConversionOf(ConstFrameView target, ConstFrameView source,
                                          Arithmetic arithmetic) {
    // The views are passed by value, so the caller's frames keep their own row order.
    target.TopDown = source.TopDown = true;
    for (int y = 0; y < source.Height; ++y) {
        for (int x = 0; x < source.Width; ++x) {
            const Samples expected = source.Format == target.Format
                                         ? SamplesAt(source, x, y)
                                         : Expected(source, target.Format, x, y, arithmetic);
            if (const Samples actual = SamplesAt(target, x, y); actual != expected) {
                return ::testing::AssertionFailure()
                       << Describe(source.Format).Name << " to " << Describe(target.Format).Name << " at "
                       << source.Width << " x " << source.Height << ": pixel (" << x << ", " << y << ") is "
                       << ::testing::PrintToString(actual) << ", not " << ::testing::PrintToString(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace framclip::test
