/*
 * Checks the dithering kernels against a slow model that works on a Canvas. Dithered adds the
 * matrix or spreads the errors in 32-bit colour, Truncated then cuts the result down to 16 bits,
 * and ExpectReference compares both stages with what a kernel leaves behind in its source and its
 * target. Further tests cover the choice of kernel and the rounding in the tables of error shares.
 */
#include "engine/kernels/dither/Dither.h"
#include "engine/kernels/dither/DitherTables.h"
#include "tests/engine/palette/Canvas.h"

namespace framclip::test {
namespace {

using enum DitheringType;

// Counted from 0, by the recursion that defines the matrices.
int Bayer(int side, int x, int y) {
    // The lowest bits of x and y choose the largest step, so neighbours lie far apart. For side 4
    // the first row is 0, 8, 2, 10: at x = 1, 2 * 16 / 4 = 8, and at x = 2, 0 plus 2 from the next
    // level.
    constexpr int Corners[2][2] = {{0, 2}, {3, 1}};
    return side == 1 ? 0 : Corners[y % 2][x % 2] * side * side / 4 + Bayer(side / 2, x / 2, y / 2);
}

Canvas Dithered(Canvas canvas, int greenBits, const DitherOptions& options, bool mmx) {
    if (options.Type == FloydSteinberg) {
        // The error is the part that truncation will cut off, so it is never negative. The pixel
        // is taken by value and stays whole, as Truncated needs it later.
        const auto dropped = [&](std::uint32_t p) {
            return std::array{Channel(p, 0) % 8, Channel(p, 1) % (256 >> greenBits), Channel(p, 2) % 8};
        };
        Diffuse(canvas, dropped, [&](int e) -> Shares {
            // Fast shares come from one quarter, rounded down, and need not add up to the error: 7
            // gives 2, 0, 1 and 1, and the rest is lost.
            if (options.Quality == QualityLevel::Fast)
                return {e / 4 * 2, 0, e / 4, e / 4};
            // MMX rounds shares down, plain code to the nearest: of an error of 5, three
            // sixteenths are 0.94, which become 0 or 1.
            return {Sixteenths(7, e, mmx), Sixteenths(3, e, mmx), Sixteenths(5, e, mmx),
                    Sixteenths(1, e, mmx)};
        });
        return canvas;
    }
    for (int y = 0; y < std::ssize(canvas); ++y) {
        // The MMX members count matrix rows from the last row of the view, the plain ones from the
        // first.
        const int row = mmx ? int(canvas.size()) - 1 - y : y;
        for (int x = 0; x < std::ssize(canvas[y]); ++x) {
            // The 4 x 4 matrix adds 1 to 16, the 8 x 8 one 0 to 16. The sum is clamped, so bright
            // channels do not wrap into the next one.
            for (const int c : {0, 1, 2})
                AddToChannel(canvas[y][x], c,
                             options.Matrix == OrderedDitherMatrix::Bayer4x4 ? Bayer(4, x, row) + 1
                                                                             : (Bayer(8, x, row) + 1) / 4);
        }
    }
    return canvas;
}

// Puts each pixel into the low 16 bits, with the upper half zero, just as CanvasOf reads a
// two-byte pixel.
Canvas Truncated(Canvas canvas, int greenBits) {
    for (auto& row : canvas) {
        for (std::uint32_t& p : row)
            p = Channel(p, 0) / 8 | Channel(p, 1) >> (8 - greenBits) << 5 |
                Channel(p, 2) / 8 << (5 + greenBits);
    }
    return canvas;
}

void ExpectReference(FormatCode format, const DitherOptions& options, bool mmx, Size size, bool reversed) {
    TestFrame source = TestFrame::Noise({FormatCode::RGB32, size.Width, size.Height});
    TestFrame target({format, size.Width, size.Height});
    const FrameView from = source.View().InRowOrder(reversed);
    const FrameView to = target.View().InRowOrder(reversed);
    const int greenBits = format == FormatCode::RGB565 ? 6 : 5;
    // The copy must be taken before the kernel runs, because most kernels work in the source
    // itself.
    const Canvas before = CanvasOf(from);
    const Canvas dithered = Dithered(before, greenBits, options, mmx);

    (*SelectDitherKernel(format, options, SetsOf(MmxProcessor), mmx))(from, to);
    ASSERT_TRUE(FpuIsUsable());
    EXPECT_EQ(CanvasOf(to), Truncated(dithered, greenBits));
    // Only plain ordered dithering leaves its source alone; the others leave the dithered 32-bit
    // picture in it.
    EXPECT_EQ(CanvasOf(from), options.Type == Ordered && !mmx ? before : dithered);
}

TEST(Dither, EveryMemberMatchesTheReference) {
    const DitherOptions methods[] = {{Ordered, OrderedDitherMatrix::Bayer4x4},
                                     {Ordered, OrderedDitherMatrix::Bayer8x8},
                                     {FloydSteinberg, OrderedDitherMatrix::Bayer4x4, QualityLevel::High},
                                     {FloydSteinberg, OrderedDitherMatrix::Bayer4x4, QualityLevel::Fast}};
    for (const FormatCode format : {FormatCode::RGB555, FormatCode::RGB565}) {
        for (const DitherOptions& options : methods) {
            for (const bool mmx : {false, true}) {
                SCOPED_TRACE(testing::Message() << Describe(format).Name << ", method " << &options - methods
                                                << ", MMX " << mmx);
                // One column has no neighbours to the sides and one row has none below, which
                // exercises the edges of the diffusion.
                for (const Size size : {Size{1, 5}, {6, 1}, {38, 19}})
                    ExpectReference(format, options, mmx, size, false);
                ExpectReference(format, options, mmx, {13, 10}, true);
            }
        }
    }
}

TEST(Dither, SelectionHeedsProcessorFormatAndType) {
    const InstructionSets all = SetsOf(Sse2Processor);
    // The options left out here default to high quality and, in the next call, to the 4 x 4
    // matrix. Permission to use MMX does not help on a processor without it.
    EXPECT_EQ(SelectDitherKernel(FormatCode::RGB555, {FloydSteinberg}, all, true), &RGB32ToRGB555FSHQMMX);
    EXPECT_EQ(SelectDitherKernel(FormatCode::RGB565, {Ordered}, SetsOf(PlainProcessor), true),
              &RGB32ToRGB565Ordered4x4);
    EXPECT_EQ(SelectDitherKernel(FormatCode::RGB565, {None}, all, true), nullptr);
    EXPECT_EQ(SelectDitherKernel(FormatCode::RGB565, {DitheringType{3}}, all, true), nullptr);
    EXPECT_EQ(SelectDitherKernel(FormatCode::RGB24, {Ordered}, all, true), nullptr);
}

TEST(Dither, SharesRoundHalvesToEven) {
    const auto sharesOf = [](int error) {
        // Errors may be negative, so the tables are indexed from -LargestError, and error 0 sits
        // at LargestError.
        const int at = LargestError + error;
        return Shares{FSErrorTables<7>[at], FSErrorTables<3>[at], FSErrorTables<5>[at], FSErrorTables<1>[at]};
    };
    // The exact shares are 3.5, 1.5, 2.5 and 0.5; each goes to the even neighbour.
    EXPECT_EQ(sharesOf(8), (Shares{4, 2, 2, 0}));
    EXPECT_EQ(sharesOf(-8), (Shares{-4, -2, -2, 0}));
    EXPECT_EQ(sharesOf(24), (Shares{10, 4, 8, 2}));
    EXPECT_EQ(sharesOf(-255), (Shares{-112, -48, -80, -16}));
}

}  // namespace
}  // namespace framclip::test
