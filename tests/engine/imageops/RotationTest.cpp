/*
 * Checks rotation at three levels: the numbers that describe a turn, frames turned into a second
 * frame, and bitmaps turned in place. Rotated is the path for frames: it makes a target like the
 * source, binds the source and calls RotateFrame. Results are compared with literal samples, with
 * a plain bilinear model written out here, or with the same work done by one thread.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/imageops/rotation/SystemRotation.h"
#include "tests/engine/imageops/Pictures32.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using enum RotationMethod;
using Samples = std::array<int, 4>;

// A ColorValue has red in its low byte, whereas a 32-bit pixel has it in bits 16 to 23.
constexpr ColorValue Red = 0x0000FF;

// The target takes over the format and row order of the source and is filled with a known byte
// first, so pixels that the rotation skips can be noticed.
TestFrame Rotated(TRGBColorSpace& converter, const TestFrame& source, Size size, const Rotation& rotation,
                  std::uint8_t fill = 0xCD) {
    TestFrame target({source.Layout().Format, size.Width, size.Height, source.Layout().TopDown}, fill);
    converter.Bind(source.View());
    converter.RotateFrame(target.View(), rotation);
    EXPECT_TRUE(FpuIsUsable());
    return target;
}

TEST(Rotation, MeasuresAnglesAndSizes) {
    // Sine and cosine are scaled by 65536: cos 30° gives 56755.8, rounded to 56756. Since -690° is
    // 30° after two full turns, its sine is exactly half, 32768.
    EXPECT_EQ(Turn::ByDegrees(30).RotationCos, 56756);
    EXPECT_EQ(Turn::ByDegrees(-690).RotationSin, 32768);
    EXPECT_THROW(Turn::ByDegrees(NAN), std::invalid_argument);
    EXPECT_EQ(RotatedSize({720, 481}, Turn::ByDegrees(270)), (Size{481, 720}));
    // The sides are rounded up: 100 * 0.866 + 50 * 0.5 = 111.6 gives 112, and 50 + 43.3 = 93.3
    // gives 94.
    EXPECT_EQ(RotatedSize({100, 50}, Turn::ByDegrees(150)), (Size{112, 94}));
    // These are the places of the source's top left, top right and bottom left corners, turned
    // about the centre (56, 47) and rounded. The top left one, 50 left of the centre and 25 above
    // it, lands at (86.8, 93.7).
    EXPECT_EQ(RotationPoints({100, 50}, {112, 94}, Turn::ByDegrees(150)),
              (std::array{Point{87, 94}, Point{0, 44}, Point{112, 50}}));
}

TEST(Rotation, QuarterTurnsMoveEveryPixelAnticlockwise) {
    TestConverter converter;
    for (FormatCode format : AllFormats) {
        for (Size size : {Size{6, 4}, {5, 3}, {4, 3}, {1, 1}}) {
            for (bool topDown : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << Describe(format).Name << ' ' << size.Width << ' ' << topDown);
                const TestFrame source = TestFrame::Noise({format, size.Width, size.Height, topDown});
                EXPECT_TRUE(
                    ShowsPartOf(Rotated(converter, source, size, {{}, Nearest}).View(), source.View(), 0, 0));

                // A quarter turn swaps the sides, so the target is as wide as the source is high.
                const TestFrame left =
                    Rotated(converter, source, {size.Height, size.Width}, {Turn::ByDegrees(90), Nearest});
                const TestFrame half = Rotated(converter, source, size, {Turn::ByDegrees(180), Nearest});
                // Chroma is resampled, so of YUV only the luma arrives as it was.
                const auto at = [&](const TestFrame& frame, int x, int y) {
                    const Samples samples = SamplesAt(frame.View(), x, y);
                    return IsYUVFormat(format) ? Samples{samples[0]} : samples;
                };
                for (int y = 0; y < size.Height; ++y) {
                    for (int x = 0; x < size.Width; ++x) {
                        // In a 6 by 4 source the top right pixel (5, 0) must arrive at (0, 0),
                        // which tells an anticlockwise turn from a clockwise one.
                        ASSERT_EQ(at(left, y, size.Width - 1 - x), at(source, x, y));
                        ASSERT_EQ(at(half, size.Width - 1 - x, size.Height - 1 - y), at(source, x, y));
                    }
                }
            }
        }
    }
}

TEST(Rotation, PaintsTheBackgroundInTheFramesFormat) {
    // The samples are listed in memory order, so 0x7C00 reads 00, 7C, and 0x010203 reads blue 1,
    // green 2, red 3. The top byte of the colour does not reach the pixel. clNone gives black,
    // which is 16, 128, 128 in YUV.
    const struct {
        FormatCode Format;
        ColorValue Color;
        Samples Expected;
    } cases[] = {
        {RGB555, Red, {0x00, 0x7C}},  {RGB565, Red, {0x00, 0xF8}},
        {RGB24, 0x010203, {1, 2, 3}}, {ARGB32, 0x7F010203, {1, 2, 3, 0}},
        {RGB32, clNone, {}},          {YVYU, Red, {82, 90, 240}},
        {YV12, Red, {82, 90, 240}},   {NV12, clNone, {16, 128, 128}},
    };
    TestConverter converter;
    for (const auto& [format, color, expected] : cases) {
        for (RotationMethod method : {Nearest, Bilinear}) {
            // A 2 by 2 source in a 10 by 10 target leaves the corner well outside the picture, so
            // neither method can mix source pixels into it.
            const TestFrame target =
                Rotated(converter, TestFrame({format, 2, 2}), {10, 10}, {{}, method, color});
            EXPECT_EQ(SamplesAt(target.View(), 0, 0), expected) << Describe(format).Name;
        }
    }
}

TEST(Rotation, SharesChromaWithTheBackgroundAtAnEdge) {
    // The source covers columns 1 and 2, so each pair has one pixel outside.
    TestConverter converter;
    const TestFrame packed = Rotated(converter, TestFrame({UYVY, 2, 2}, 50), {4, 2}, {{}, Nearest, Red});
    EXPECT_TRUE(std::ranges::equal(packed.Bytes().first(8), std::array{70, 82, 145, 50, 90, 82, 240, 82}));
    const TestFrame planar = Rotated(converter, TestFrame({I420, 2, 2}, 50), {4, 2}, {{}, Nearest, Red});
    // Column 2 shows the picture's luma, but its pair shares chroma with a background pixel: (50 +
    // 90) / 2 = 70 and (50 + 240) / 2 = 145.
    EXPECT_EQ(SamplesAt(planar.View(), 2, 0), (Samples{50, 70, 145}));
}

// The blend for one target pixel, over a black background. Sides are even.
Samples BilinearReference(const ConstFrameView& source, Size target, Turn turn, int column, int row,
                          int droppedBits) {
    // Distances from the centre are doubled so that half pixels stay whole numbers; the shift by
    // one below halves them again. The extra column added here is taken off later where sx is
    // computed.
    const int u = 2 * (column + 1) + 1 - target.Width, t = 2 * row + 1 - target.Height;
    const int x = ((turn.RotationCos * u - turn.RotationSin * t - 1) >> 1) + source.Width / 2 * 65536;
    const int y = ((turn.RotationSin * u + turn.RotationCos * t - 1) >> 1) + source.Height / 2 * 65536;
    // In the 4:2:0 formats the last column and the first row of the source count as background.
    const int inset = Is420(source.Format);
    Samples sums{};
    for (int down : {0, 1}) {
        // The weights of the two rows add up to 65537. With both fractions at 32767 the upper row
        // gets 32769, split into 16386 left and 16383 right, and the lower row gets 32768, split
        // into 16385 and 16383. The wide type is needed because the product below can pass the
        // range of int.
        const std::int64_t rowWeight = down ? (y & 0xFFFF) + 1 : 65536 - (y & 0xFFFF);
        const int rightWeight = (x & 0xFFFF) * rowWeight >> 16;
        for (int right : {0, 1}) {
            const int sx = (x >> 16) - 1 + right, sy = (y >> 16) - 1 + down + inset;
            // A neighbour outside the source still takes part, as black, so edges fade into the
            // background.
            Samples samples = IsYUVFormat(source.Format) ? Samples{16, 128, 128} : Samples{};
            if (sx >= 0 && sx < source.Width - inset && sy >= inset && sy < source.Height)
                samples = SamplesAt(source, sx, sy);
            // The left neighbour gets what the right one leaves, so truncation loses no weight
            // until bits are dropped here. With one bit dropped, the weights above add up to
            // 32767, and a flat 128 becomes 128 * 32767 >> 15 = 127.
            for (int i = 0; i < 4; ++i)
                sums[i] += samples[i] * ((right ? rightWeight : rowWeight - rightWeight) >> droppedBits);
        }
    }
    for (int& sum : sums)
        sum >>= 16 - droppedBits;
    return sums;
}

TEST(Rotation, BilinearMembersBlendTheFourNeighbours) {
    const struct {
        FormatCode Format;
        std::uint32_t Processor = PlainProcessor;
        bool ResizeAlpha = false;
    } cases[] = {{RGB24},
                 {RGB32},
                 {ARGB32, PlainProcessor, true},
                 {RGB32, MmxProcessor},
                 {RGB32, Sse2Processor},
                 {UYVY},
                 {YUY2},
                 {YVYU},
                 {YV12},
                 {NV12}};
    // The target is larger than the source, so the comparison also covers the background and the
    // blended edges. Both sides are even, as the reference needs.
    const Size size{20, 18};
    for (const auto& [format, processor, resizeAlpha] : cases) {
        // The second puts all the weight on one neighbour.
        for (Turn turn : {Turn{}, Turn{65537, 65536}, Turn::ByDegrees(33), Turn::ByDegrees(200)}) {
            TestConverter converter(processor);
            converter.SetResizeAlpha(resizeAlpha);
            const TestFrame source = TestFrame::Noise({format, 14, 10});
            const TestFrame target = Rotated(converter, source, size, {turn});
            const auto blend = [&](int x, int y) {
                // The comparison yields 1 for MMX, the one bit that its weights lose, and 0 for
                // the others.
                return BilinearReference(source.View(), size, turn, x, y, processor == MmxProcessor);
            };
            for (int y = 0; y < size.Height; ++y) {
                for (int x = 0; x < size.Width; ++x) {
                    Samples expected = blend(x, y);
                    // Plain members clear the fourth byte unless alpha is resized too; the MMX and
                    // SSE2 ones blend it with the rest.
                    if (processor == PlainProcessor && !resizeAlpha)
                        expected[3] = 0;
                    if (IsYUVFormat(format)) {
                        // Chroma is the mean of the two blends in a pair, and 4:2:0 takes it from
                        // the even row. Pixel (5, 3) in YV12 uses columns 4 and 5 of row 2.
                        const int row = Is420(format) ? y & ~1 : y;
                        for (int i : {1, 2})
                            expected[i] = (blend(x & ~1, row)[i] + blend(x | 1, row)[i]) / 2;
                    }
                    ASSERT_EQ(SamplesAt(target.View(), x, y), expected)
                        << Describe(format).Name << ' ' << processor << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(Rotation, BlendsPackedAndIndexedPixelsAsColours) {
    // Without a turn, a pixel is the mean of four.
    TestConverter converter;
    // For the top right pixel three of the four neighbours lie outside the source, so the
    // background weighs three quarters.
    const auto topRightWithBackground = [&](const TestFrame& source, ColorValue background) {
        return SamplesAt(Rotated(converter, source, {2, 2}, {{}, Bilinear, background}).View(), 1, 0);
    };
    // A quarter of white in red is (255, 63, 63).
    EXPECT_EQ(topRightWithBackground(TestFrame({RGB555, 2, 2}, 0xFF), Red), (Samples{0xE7, 0x7C}));
    // Green 63 keeps six bits here, giving 15, while blue keeps five, giving 7: 0xF800 + 0x1E0 + 7
    // = 0xF9E7.
    EXPECT_EQ(topRightWithBackground(TestFrame({RGB565, 2, 2}, 0xFF), Red), (Samples{0xE7, 0xF9}));

    // Averaging the indices would mean nothing, so the colours are blended and looked up again.
    // Three quarters of entry 5 and one quarter of entry 9 make 0x320096, and of the three entries
    // set here 7 is the nearest.
    TestFrame indexed({RGB8, 2, 2}, 9);
    indexed.Colors[9] = 0xC80000;
    indexed.Colors[5] = 0x0000C8;
    indexed.Colors[7] = 0x300098;
    EXPECT_EQ(topRightWithBackground(indexed, 0x050000), Samples{7});
}

TEST(Rotation, OfAFrameNeedsASoftwareMethodAndOneFormat) {
    TestConverter converter;
    const TestFrame source = TestFrame::Noise({RGB32, 4, 4});
    // PlgBlt leaves a frame target as it was filled, without an exception.
    EXPECT_TRUE(SamePixels(Rotated(converter, source, {4, 4}, {{}, PlgBlt}).View(),
                           TestFrame(source.Layout()).View()));
    EXPECT_THROW(converter.RotateFrame(TestFrame({RGB24, 4, 4}).View(), {}), std::invalid_argument);
}

// Two fills of the target show any pixel that stays unwritten.
TEST(RotationOnThePool, WritesEveryRowAsOneThreadDoes) {
    TestConverter one(Sse2Processor, 1), three(Sse2Processor, 3);
    for (FormatCode format : AllFormats) {
        TestFrame source = TestFrame::Noise({format, 99, 97});
        // A grey ramp has an entry for every blend, so that no index depends on which is looked up first.
        for (int index = 0; index < 256; ++index)
            source.Colors[index] = index * 0x010101;
        for (RotationMethod method : {Nearest, Bilinear}) {
            // The larger target has background around the picture, and the smaller one has just
            // five rows to share among three workers.
            for (Size size : {Size{121, 111}, {3, 5}}) {
                const Rotation rotation{Turn::ByDegrees(-20), method, Red};
                EXPECT_TRUE(SamePixels(Rotated(three, source, size, rotation, 0).View(),
                                       Rotated(one, source, size, rotation, 0xFF).View()))
                    << Describe(format).Name;
                ASSERT_TRUE(three.ThreadsUsable());
            }
        }
    }
}

TEST(RotationOnThePool, TurnsTheBitmapOnceByEveryMethod) {
    TestConverter converter(Sse2Processor, 3);
    // The loop relies on PlgBlt being the last method in the enumeration.
    for (int method = 0; method <= static_cast<int>(PlgBlt); ++method) {
        SCOPED_TRACE(method);
        // The mark lies 40 to the right of the middle: after the turn, 35 to the right and 20 up.
        TBitmap picture(120, 100);
        Paint(ViewOf(picture),
              [](int x, int y) { return std::hypot(x - 99.5, y - 49.5) < 5 ? 0x00FF00 : 0x0000FF; });
        BindPicture(converter, picture);
        converter.RotateImage({Turn::ByDegrees(30), static_cast<RotationMethod>(method), Red});
        ASSERT_EQ(converter.Frame().Extent(), (Size{154, 147}));
        // The turned picture is written back to the same bitmap, and the converter is bound to its
        // new size and memory.
        ASSERT_EQ(converter.Frame().Pixels.Data, picture.Bits());
        EXPECT_GE(SamplesAt(converter.Frame(), 77 + 35, 73 - 20)[1], 250);
        // A turn the wrong way would put the mark here, so this place must still be blue.
        EXPECT_GE(SamplesAt(converter.Frame(), 77 + 35, 73 + 20)[0], 250);
        // The fourth byte is masked out, so the check covers the colour alone.
        EXPECT_EQ(PixelAt(converter.Frame(), 2, 2) & 0xFFFFFF, 0xFF0000u);
    }
}

TEST(Rotation, TakesThePlainMemberForTheNamedSize) {
    // A flat area tells the members apart: MMX lowers it by one, and the plain one drops the fourth byte.
    for (auto [plainSize, expected] : {std::pair{Size{}, 0x7F7F7F7Fu}, {Size{4, 6}, 0x00808080u}}) {
        TBitmap picture(6, 4);
        Paint(ViewOf(picture), [](int, int) { return 0x80808080; });
        TestConverter converter(MmxProcessor);
        BindPicture(converter, picture);
        converter.RotateImage({{}, Bilinear, 0, plainSize});
        EXPECT_EQ(PixelAt(converter.Frame(), 2, 2), expected);
    }
}

#ifdef _WIN32
TEST(Rotation, SystemMethodsCentreThePictureAndNeedNoBackground) {
    TBitmap picture(6, 4);
    Paint(ViewOf(picture), [](int x, int y) { return x << 16 | y << 8; });
    for (RotationMethod method : {GDIPlusNearestNeighbor, PlgBlt}) {
        TBitmap target(8, 8);
        // With clNone nothing is painted around the picture, so this fill must survive there.
        Paint(ViewOf(target), [](int, int) { return 0xFF000077; });
        const Rotation rotation{{}, method, clNone};
        ASSERT_TRUE(method == PlgBlt ? RotatePlgBlt(picture, target, rotation)
                                     : RotateGDIPlus(picture, target, rotation, GdiPlusSession()));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // A 6 by 4 picture centred in 8 by 8 leaves one column free on either side and two
                // rows above and below.
                const bool covered = x >= 1 && x < 7 && y >= 2 && y < 6;
                ASSERT_EQ(PixelAt(ViewOf(target), x, y) & 0xFFFFFF,
                          covered ? (x - 1) << 16 | (y - 2) << 8 : 0x77u)
                    << static_cast<int>(method) << " at " << x << ", " << y;
            }
        }
    }
}
#endif

}  // namespace
}  // namespace framclip::test
