/*
 * Checks the resizers that walk the source in 16.16 fixed-point steps, and the integer zoom, pixel
 * by pixel against slow models written here. A test builds a source frame, resizes it through a
 * TestConverter, and compares the result with a function of x and y that gives the expected
 * samples. Reference models Fast and the plain FastBilinear; the vector bilinear members round
 * differently and have a formula of their own. The last test resizes nothing: it asks only which
 * kernel is selected.
 */
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/resize/stepped/SteppedKernels.h"
#include "tests/engine/resize/ResizeSetUp.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using ResizeMethod::Fast, ResizeMethod::FastBilinear, ResizeMethod::IntegerZoom;
using Samples = std::array<int, 4>;

struct SizePair {
    Size From, To;
};

// Shrinking, growing and mixtures of both, with odd sizes and single rows or columns, for which
// the step is 0 and there is no next pixel to blend with.
constexpr SizePair Sizes[] = {{{36, 20}, {22, 14}}, {{10, 6}, {38, 26}}, {{13, 7}, {21, 9}},
                              {{21, 9}, {5, 3}},    {{1, 1}, {6, 4}},    {{1, 8}, {7, 2}},
                              {{8, 1}, {2, 5}},     {{9, 9}, {1, 1}}};

// Each pixel of this bottom-up frame holds its own column and its row from the top.
TestFrame Coordinates(Size size) {
    TestFrame frame({RGB32, size.Width, size.Height});
    for (int y = 0; y < size.Height; ++y) {
        for (int x = 0; x < size.Width; ++x) {
            const std::uint32_t pixel = x | y << 16;
            // The last row in memory is the top one, so the row index is turned round.
            std::memcpy(frame.View().Pixels.Row(size.Height - 1 - y) + 4 * x, &pixel, 4);
        }
    }
    return frame;
}

// Undoes Coordinates: the low two bytes are the column and the high two the row. The Size returned
// is thus a position, with the column in Width and the row in Height.
Size OriginOf(const TestFrame& resized, int x, int y) {
    const Samples bytes = SamplesAt(resized.View(), x, y);
    return {bytes[0] | bytes[1] << 8, bytes[2] | bytes[3] << 8};
}

// The reference for Fast and the plain FastBilinear, for top-down frames. It works on channels: those of
// SamplesAt, or the fields of a 16-bit pixel.
struct Reference {
    ResizeMethod Method;
    ConstFrameView Source;
    Size To;

    int GreenBits() const { return Source.Format == RGB555 ? 5 : Source.Format == RGB565 ? 6 : 0; }

    // `endRow` counts upwards from the bottom row, which is 0. Both indices are clamped because
    // the blend asks for neighbours one past the edge; the edge pixel then stands in their place.
    Samples Channels(int x, int endRow) const {
        const Samples stored =
            SamplesAt(Source, std::min(x, Source.Width - 1), std::max(Source.Height - 1 - endRow, 0));
        const int word = stored[0] | stored[1] << 8, green = GreenBits();
        if (Method == FastBilinear && green)
            return {word & 31, word >> 5 & ((1 << green) - 1), word >> (5 + green) & 31};
        return stored;
    }

    Samples Pixel(int x, int y) const {
        const int endRow = To.Height - 1 - y;
        const int across = x * ((Source.Width - 1) * 65536 / To.Width);
        // Rows are walked from the bottom, and Fast begins one whole step in. From 4 rows to 2 the
        // step is 3 * 65536 / 2 = 98304, so the bottom row of Fast takes endRow 1 and the top one
        // endRow 3.
        const int up = (endRow + (Method == Fast)) * ((Source.Height - 1) * 65536 / To.Height);
        const int p = across >> 16, a = up >> 16;
        if (Method == Fast)
            return Channels(p, a);

        // The two row weights add up to 65537, so a flat 255 stays 255 * 65537 >> 16 = 255. They
        // are 64 bits wide because a product such as 65535 * 65536 does not fit an int.
        const std::int64_t wA = 65536 - up % 65536, wB = up % 65536 + 1;
        const std::int64_t wAQ = across % 65536 * wA >> 16, wBQ = across % 65536 * wB >> 16;
        Samples blend;
        for (int i = 0; i < 4; ++i) {
            blend[i] = (Channels(p, a)[i] * (wA - wAQ) + Channels(p + 1, a)[i] * wAQ +
                        Channels(p, a + 1)[i] * (wB - wBQ) + Channels(p + 1, a + 1)[i] * wBQ) >>
                       16;
        }
        // Packs the blended fields into the two bytes that SamplesAt gives for a 16-bit pixel.
        // Channels masked off the top bit of RGB555, so it is 0 here, while Fast copies it.
        const int word = blend[0] | blend[1] << 5 | blend[2] << (5 + GreenBits());
        return GreenBits() ? Samples{word & 255, word >> 8} : blend;
    }

    Samples operator()(int x, int y) const {
        Samples pixel = Pixel(x, y);
        if (!IsYUVFormat(Source.Format))
            return pixel;
        if (Is420(Source.Format) && To.Height == 1)
            return {pixel[0], 128, 128};
        // 4:2:0 chroma comes from the lower row of each pair, or from the last full pair if the
        // height is odd: of 3 rows, y = 2 gives min(3, 1) = 1. A single row has no pair at all,
        // hence the neutral 128 above.
        const int row = Is420(Source.Format) ? std::min(y | 1, To.Height / 2 * 2 - 1) : y;
        // Two columns share their chroma, so it is the mean of what both would get. An odd last
        // column is paired with itself.
        for (const int i : {1, 2})
            pixel[i] = (Pixel(x & ~1, row)[i] + Pixel(std::min(x | 1, To.Width - 1), row)[i]) / 2;
        return pixel;
    }
};

// The column step is 719 * 65536 / 360, cut to 130889, so column 359 lands on 716 and not on 719.
// This frame is bottom-up, and its rows are walked from the top: with a step of 130844, row 0
// begins at source row 1 and row 287 ends at 574.
TEST(Fast, StepsShortOfTheLastColumnAndOneStepIntoTheRows) {
    TestConverter converter;
    const TestFrame half = Resized(converter, Fast, Coordinates({720, 576}), {360, 288});
    EXPECT_EQ(OriginOf(half, 0, 0), (Size{0, 1}));
    EXPECT_EQ(OriginOf(half, 1, 1), (Size{1, 3}));
    EXPECT_EQ(OriginOf(half, 2, 286), (Size{3, 573}));
    EXPECT_EQ(OriginOf(half, 359, 287), (Size{716, 574}));
}

TEST(Fast, LowQualityMmxTakesAdjacentPairs) {
    TestConverter converter(MmxProcessor);
    converter.SetQualityLevel(QualityLevel::Fast);
    const TestFrame paired = Resized(converter, Fast, Coordinates({360, 1}), {720, 1});
    // Only even columns are stepped to; the odd one beside each takes the next source pixel. With
    // a step of 32676, column 1 shows source column 1, though 32676 >> 16 is 0.
    for (const auto [x, column] : {Size{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 1}, {718, 357}, {719, 358}})
        EXPECT_EQ(OriginOf(paired, x, 0).Width, column) << x;
    // A source one pixel wide has no next pixel, so the whole pair must repeat column 0.
    EXPECT_EQ(OriginOf(Resized(converter, Fast, Coordinates({1, 1}), {4, 1}), 3, 0), (Size{0, 0}));
    // MMX shares its registers with the x87 FPU, so a member that did not release them would spoil
    // later floating-point work.
    EXPECT_TRUE(FpuIsUsable());
}

TEST(Stepped, FastAndPlainBilinearMatchTheReference) {
    for (const ResizeMethod method : {Fast, FastBilinear}) {
        for (const FormatCode format : AllFormats) {
            // RGB8 samples are palette indices, which cannot be blended as numbers; a test below
            // covers them.
            if (method == FastBilinear && format == RGB8)
                continue;
            for (const auto [from, to] : Sizes) {
                const TestFrame source = TestFrame::Noise({format, from.Width, from.Height, true});
                for (const std::uint32_t processor : {PlainProcessor, MmxProcessor}) {
                    if (method == FastBilinear && processor != PlainProcessor)
                        continue;
                    TestConverter converter(processor);
                    EXPECT_TRUE(EveryPixelIs(Resized(converter, method, source, to).View(),
                                             Reference{method, source.View(), to}));
                }
            }
        }
    }
}

TEST(FastBilinear, VectorMembersBlendAllFourBytesWithEightBitFractions) {
    const auto mix = [](int from, int to, int position) {
        // Ends are samples times 128, and only the upper 8 bits of the fraction count. Halfway
        // from 0 to 100: 12800 * 128 * 128 >> 16 = 3200, doubled 6400, and the final >> 7 gives
        // 50. Doubling after the shift is part of the expected rounding.
        return from + 2 * ((to - from) * (position >> 8 & 255) * 128 >> 16);
    };
    for (const auto& sizes : Sizes) {
        const TestFrame source = TestFrame::Noise({ARGB32, sizes.From.Width, sizes.From.Height});
        const auto expected = [&](int x, int y) {
            const int across = x * ((sizes.From.Width - 1) * 65536 / sizes.To.Width);
            const int down = y * ((sizes.From.Height - 1) * 65536 / sizes.To.Height);
            Samples blend;
            for (int i = 0; i < 4; ++i) {
                const auto at = [&](int right, int below) {
                    return 128 * SamplesAt(source.View(),
                                           std::min((across >> 16) + right, sizes.From.Width - 1),
                                           std::min((down >> 16) + below, sizes.From.Height - 1))[i];
                };
                blend[i] = std::max(
                    mix(mix(at(0, 0), at(1, 0), across), mix(at(0, 1), at(1, 1), across), down) >> 7, 0);
            }
            return blend;
        };
        for (const std::uint32_t processor : {MmxProcessor, Sse2Processor}) {
            TestConverter converter(processor);
            EXPECT_TRUE(EveryPixelIs(Resized(converter, FastBilinear, source, sizes.To).View(), expected));
            EXPECT_TRUE(FpuIsUsable());
        }
    }
}

TEST(FastBilinear, Rgb8BlendsColoursOfTheCurrentPalette) {
    TestFrame source({RGB8, 2, 1}, 10);
    source.Bytes()[1] = 20;
    source.Colors.fill(0x0000FF);
    source.Colors[10] = 0x000000;
    source.Colors[20] = 0xFFFFFF;
    TestConverter converter;
    // Column 1 falls halfway between black and white, to which 0x707070 is the nearest colour
    // here. Its index moves from 200 to 3 while the converter stays the same, so a lookup kept
    // from the first palette would give the wrong index.
    for (const int grey : {200, 3}) {
        source.Colors[200] = source.Colors[3] = 0xFF0000;
        source.Colors[grey] = 0x707070;
        const TestFrame target = Resized(converter, FastBilinear, source, {2, 1});
        EXPECT_EQ(target.Bytes()[0], 10);
        EXPECT_EQ(target.Bytes()[1], grey);
    }
}

TEST(Zoom, RepeatsPixelsFromTheTopLeftInBlackBorders) {
    // Factors below 1 act as 1, and huge ones are held at 1000, where one source pixel fills each
    // of the targets below.
    const struct { int Asked, Acts; } factors[] = {{2, 2}, {3, 3}, {0, 1}, {-3, 1}, {INT_MAX, 1000}};
    TestConverter converter;
    for (const FormatCode format : AllFormats) {
        // RGB formats are tried both ways up; for YUV ones both rounds are top-down.
        for (const bool topDown : {IsYUVFormat(format), true}) {
            const TestFrame source = TestFrame::Noise({format, 6, 4, topDown});
            for (const auto& factor : factors) {
                const int f = factor.Acts;
                const auto expected = [&](int x, int y) {
                    if (x >= 6 * f || y >= 4 * f)
                        return BlackOf(format);
                    Samples pixel = SamplesAt(source.View(), x / f, y / f);
                    // 4:2:0 chroma is zoomed on its own grid, and 4:2:2 takes the mean of each pair.
                    if (Describe(format).Kind == Sampling::Packed422) {
                        for (const int i : {1, 2})
                            pixel[i] = (SamplesAt(source.View(), (x & ~1) / f, y / f)[i] +
                                        SamplesAt(source.View(), (x | 1) / f, y / f)[i]) /
                                       2;
                    }
                    return pixel;
                };
                converter.SetZoomFactor(factor.Asked);
                for (const Size to : {Size{20, 14}, {10, 14}, {20, 6}, {4, 2}})
                    EXPECT_TRUE(EveryPixelIs(Resized(converter, IntegerZoom, source, to).View(), expected))
                        << f;
            }
        }
    }
}

TEST(Stepped, Rgb32MembersAreChosenByWidthQualityAndAlignment) {
    using enum QualityLevel;
    // In this test a bare `Fast` is the quality level, so the method is written in full. An odd
    // width selects the Odd member even at the lowest quality listed, and a target shifted by 4
    // bytes falls back from SSE2 to MMX. Members are compared by address.
    const struct {
        ResizeMethod Method;
        std::uint32_t Processor;
        int Width;
        QualityLevel Quality;
        int Misalignment;
        const SteppedKernel& Member;
    } cases[] = {
        {ResizeMethod::Fast, PlainProcessor, 6, Fast, 0, FastRGB32},
        {ResizeMethod::Fast, Sse2Processor, 5, Fast, 0, FastRGB32MMXOdd},
        {ResizeMethod::Fast, Sse2Processor, 6, High, 0, FastRGB32MMXHQ},
        {ResizeMethod::Fast, Sse2Processor, 6, Fast, 0, FastRGB32MMX},
        {FastBilinear, Sse2Processor, 6, High, 0, FastBilinearRGB32SSE2},
        {FastBilinear, Sse2Processor, 6, High, 4, FastBilinearRGB32MMX},
        {FastBilinear, PlainProcessor, 6, High, 0, FastBilinearRGB32},
    };
    for (const auto& c : cases) {
        TestFrame source({ARGB32, 4, 4}), target({ARGB32, c.Width, 4}, 0, c.Misalignment);
        EXPECT_EQ(
            &SelectSteppedKernel(c.Method, {source.View(), target.View(), c.Quality}, SetsOf(c.Processor)),
            &c.Member)
            << &c - cases;
    }
}

}  // namespace
}  // namespace framclip::test
