/*
 * Tests resizing through the converter, from setting a method and rectangles to the finished
 * frame, bitmap or copy-back. Most tests loop over the pixel formats and over one or more methods,
 * and judge results by properties that hold for each of them: a flat picture stays flat, a
 * squeezed circle comes out round, and bytes outside a window stay as they were. Where no simple
 * property exists, two routes to the same picture are compared. The last test fixes which errors
 * are thrown and what state a failed preparation leaves.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/base/BitmapView.h"
#include "tests/engine/resize/ResizeSetUp.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using ResizeMethod::BiLinear, ResizeMethod::Fast, ResizeMethod::FastBilinear, ResizeMethod::IntegerZoom,
    ResizeMethod::Lanczos3;

constexpr ResizeMethod OneOfEachFamily[] = {ResizeMethod::None, Fast, FastBilinear, Lanczos3, IntegerZoom};

// One colour, with different values in its channels.
TestFrame Flat(FormatCode format, Size size) {
    // Noise supplies a valid frame and palette; the loops then overwrite all its sample bytes.
    TestFrame frame = TestFrame::Noise({format, size.Width, size.Height, IsYUVFormat(format)});
    const FormatInfo& info = Describe(format);
    const FrameView view = frame.View();
    for (int index = 0; index < view.PlaneCount(); ++index) {
        const auto plane = view.Plane(index);
        // The distance after which bytes repeat. Packed 4:2:2 alternates luma and chroma, and the
        // second NV12 plane alternates two chroma samples, so both repeat after 2; elsewhere it is
        // one pixel.
        const int period =
            info.Kind == Sampling::Packed422 || (index == 1 && IsNV12(format)) ? 2 : info.BytesPerPixel;
        for (int y = 0; y < plane.Rows; ++y) {
            // The values wrap into a byte. With four bytes per pixel they are 255, 115, -25 = 231
            // and -165 = 91, all different, so swapped channels show. Planes 1 and 2 of a planar
            // format start at 205 and 155.
            for (int x = 0; x < plane.RowBytes; ++x)
                plane.Row(y)[x] = 255 - 140 * (x % period) - 50 * index;
        }
    }
    return frame;
}

TEST(Resizer, AFlatPictureStaysFlatInEveryFormatAndMethod) {
    for (const std::uint32_t processor : {PlainProcessor, MmxProcessor, Sse2Processor}) {
        TestConverter converter(processor);
        // Without it the fourth byte could come out as 255 instead of the 91 expected for 32-bit
        // formats.
        converter.SetResizeAlpha(true);
        converter.SetZoomFactor(3);
        for (const FormatCode format : AllFormats) {
            const TestFrame source = Flat(format, {18, 10});
            const auto colour = SamplesAt(source.View(), 0, 0);
            for (const ResizeMethod method : MethodsFrom(Fast, IntegerZoom)) {
                for (const Size to : {Size{28, 14}, {7, 5}}) {
                    EXPECT_TRUE(EveryPixelIs(Resized(converter, method, source, to).View(),
                                             [&](int, int) { return colour; }))
                        << "method " << int(method) << ", processor " << processor;
                }
            }
        }
    }
}

TEST(Resizer, ASqueezedCircleComesOutRound) {
    // White on dark grey in every byte; the ellipse is 80 × 120 and the circle 80 across.
    TestConverter converter;
    for (const FormatCode format : AllFormats) {
        // Shrinking 144 rows to 96 turns the height of 120 into 80 and leaves the width alone.
        TestFrame source({format, 96, 144, IsYUVFormat(format)}, 0x10);
        // With this palette an index equals its brightness, so the same threshold works for RGB8.
        for (int index = 0; index < 256; ++index)
            source.Colors[index] = index * 0x010101;
        const int bytes = Describe(format).BytesPerPixel;
        for (int y = 0; y < 144; ++y) {
            for (int x = 0; x < 96 * bytes; ++x) {
                // The integer division gives all bytes of a pixel the same value. For planar
                // formats only the luma plane is painted.
                if (std::hypot((x / bytes - 47.5) / 40, (y - 71.5) / 60) < 1)
                    source.View().Pixels.Row(y)[x] = 0xFF;
            }
        }
        // For the 16-bit RGB formats this reads the high byte, which has red in its upper bits.
        // The low byte has the low bits of green on top, and those do not rise steadily with
        // brightness.
        const int channel = bytes == 2 && !IsYUVFormat(format) ? 1 : 0;
        for (const ResizeMethod method : {Fast, FastBilinear, BiLinear, Lanczos3}) {
            const TestFrame target = Resized(converter, method, source, {96, 96});
            int wrong = 0;
            for (int y = 0; y < 96; ++y) {
                for (int x = 0; x < 96; ++x) {
                    // The distance from the ideal edge, negative inside. Pixels within 2 of the
                    // edge are skipped, as filters blur there; at (47, 47) the value is about
                    // -39.3, so that pixel has to be brighter than 80.
                    const double outside = std::hypot(x - 47.5, y - 47.5) - 40;
                    wrong += std::abs(outside) > 2 &&
                             (SamplesAt(target.View(), x, y)[channel] > 80) != (outside < 0);
                }
            }
            EXPECT_EQ(wrong, 0) << Describe(format).Name << ", method " << int(method);
        }
    }
}

TEST(Resizer, ThePoolGivesTheSamePixels) {
    TestConverter alone, pooled(Sse2Processor, 3);
    for (const FormatCode format : AllFormats) {
        // Odd sizes, and 103 target rows do not divide evenly among three workers.
        TestFrame source = TestFrame::Noise({format, 101, 99, IsYUVFormat(format)});
        source.Colors = {};  // Otherwise a lookup depends on those before it.
        for (const ResizeMethod method : OneOfEachFamily) {
            EXPECT_TRUE(SamePixels(Resized(pooled, method, source, {131, 103}).View(),
                                   Resized(alone, method, source, {131, 103}).View()))
                << Describe(format).Name << ", method " << int(method);
        }
    }
}

TEST(Resizer, DegenerateSizesStayInsideTheirFrames) {
    constexpr Size Odd[] = {{1, 1}, {1, 5}, {5, 1}, {3, 3}, {17, 2}};
    TestConverter converter;
    for (const FormatCode format : AllFormats) {
        for (const Size from : Odd) {
            const TestFrame source = TestFrame::Noise({format, from.Width, from.Height, IsYUVFormat(format)});
            for (const ResizeMethod method : OneOfEachFamily) {
                for (const Size to : Odd) {
                    // The two buffers start with different bytes, so an unwritten one shows too.
                    const TestFrame target = Resized(converter, method, source, to);
                    // Resized left the converter prepared and bound to the source, so this repeats
                    // the same job into the converter's own buffer.
                    converter.ResizeFrame(converter.GetResizeOutput());
                    EXPECT_TRUE(ShowsPartOf(converter.GetResizeOutput(), target.View(), 0, 0))
                        << Describe(format).Name << ", method " << int(method) << ", from "
                        << ::testing::PrintToString(from) << " to " << ::testing::PrintToString(to);
                }
            }
        }
    }
}

TEST(Resizer, ReadsOnlySourceRectAndWritesOnlyAReversedWindow) {
    // The rectangles are 16 x 12 and 36 x 26, with even edges that keep subsampled chroma whole.
    const Rect part{4, 2, 20, 14}, window{6, 4, 42, 30};
    TestConverter converter(MmxProcessor);  // With SSE2, alignment would choose between two members.
    for (const FormatCode format : AllFormats) {
        const bool topDown = IsYUVFormat(format);
        const TestFrame source = TestFrame::Noise({format, 24, 18, topDown});
        TestFrame cut({format, 16, 12, topDown});
        cut.Colors = source.Colors;
        CopyPixels(source.View().Window(part), cut.View());
        for (const ResizeMethod method : {ResizeMethod::None, Fast, BiLinear, IntegerZoom}) {
            // Both start with the same bytes and are compared in full, which exposes writes
            // outside the window.
            TestFrame actual({format, 48, 32, !topDown}), expected(actual.Layout());
            converter.SetResizeAlpha(true);
            CopyPixels(Resized(converter, method, cut, window.Extent()).View(),
                       expected.View().Window(window).InRowOrder(topDown));
            // The target rectangle starts at the origin because the view passed to ResizeFrame is
            // already the window. The source is bound whole, so only the source rectangle keeps
            // reads inside the part.
            Prepare(converter, method, part, Rect::Of(window.Extent()));
            converter.Bind(source.View());
            converter.ResizeFrame(actual.View().Window(window).InRowOrder(topDown));
            EXPECT_TRUE(SamePixels(actual.View(), expected.View()))
                << Describe(format).Name << ' ' << int(method);
        }
    }
}

TEST(Resizer, NoMethodPutsTheSourceAtTheTopLeft) {
    TestConverter converter;
    for (const FormatCode format : AllFormats) {
        const TestFrame source = TestFrame::Noise({format, 8, 6, IsYUVFormat(format)});
        // Each size is larger than 8 x 6 in one direction and smaller in the other, so both the
        // black border and the cut are exercised.
        for (const Size to : {Size{12, 4}, {6, 10}}) {
            EXPECT_TRUE(
                EveryPixelIs(Resized(converter, ResizeMethod::None, source, to).View(), [&](int x, int y) {
                    return x < 8 && y < 6 ? SamplesAt(source.View(), x, y) : BlackOf(format);
                }));
        }
    }
}

TEST(Resizer, CopyBackCentresTheResultAndCutsWhatDoesNotFit) {
    const struct {
        Size To;
        // Centred in 24 x 20, a 16 x 8 result starts at (24 - 16) / 2 = 4 and (20 - 8) / 2 = 6. A
        // larger result starts at 0 and loses its right or lower part.
        Rect Lands;
    } cases[] = {{{16, 8}, {4, 6, 20, 14}}, {{32, 12}, {0, 4, 24, 16}}, {{32, 28}, {0, 0, 24, 20}}};
    TestConverter converter;
    for (const FormatCode format : {RGB24, YUY2, YV12, NV12}) {
        for (const auto& c : cases) {
            TestFrame frame = TestFrame::Noise({format, 24, 20, IsYUVFormat(format)});
            // Has to come before the copy back, which overwrites the source it is made from.
            const TestFrame resized = Resized(converter, Fast, frame, c.To);
            // Resized bound a read-only view; copying back needs one that can be written.
            converter.Bind(frame.View());
            converter.ResizeFrame(converter.GetResizeOutput(), true);
            EXPECT_TRUE(EveryPixelIs(frame.View(), [&](int x, int y) {
                const bool inside =
                    x >= c.Lands.Left && x < c.Lands.Right && y >= c.Lands.Top && y < c.Lands.Bottom;
                return inside ? SamplesAt(resized.View(), x - c.Lands.Left, y - c.Lands.Top)
                              : BlackOf(format);
            }));
        }
    }
}

TEST(Resizer, ABitmapIsResizedBetweenOverlappingRectanglesLikeAFrame) {
    // The rectangles overlap within one bitmap, so writing the result must not destroy source
    // pixels that are still to be read.
    const Rect from{3, 5, 23, 17}, to{1, 2, 30, 21};
    const TestFrame before = TestFrame::Noise({RGB32, 32, 24});
    TestFrame cut({RGB32, from.Width(), from.Height()});
    CopyPixels(before.View().Window(from), cut.View());
    for (const ResizeMethod method : OneOfEachFamily) {
        // The second converter has no frame bound, which shows that ResizeImage does not need one.
        TestConverter forFrame(MmxProcessor), unbound(MmxProcessor);
        // The same noise as in the bitmap, so whatever lies outside the target rectangle has to
        // stay unchanged.
        TestFrame expected = TestFrame::Noise(before.Layout());
        CopyPixels(Resized(forFrame, method, cut, to.Extent()).View(), expected.View().Window(to));

        TBitmap bitmap(32, 24);
        CopyPixels(before.View(), ViewOf(bitmap));
        Prepare(unbound, method, from, to);
        unbound.ResizeImage(bitmap);
        EXPECT_TRUE(SamePixels(ViewOf(bitmap), expected.View())) << int(method);
    }
}

TEST(Resizer, RefusesWhatItCannotDo) {
    const Rect fine{0, 0, 8, 8};
    TestFrame frame({YV12, 8, 8}), small({YV12, 8, 6}), other({NV12, 8, 8});
    TBitmap bitmap(8, 6);
    TestConverter converter;
    converter.Bind(frame.View());
    // No area, a right edge left of the left one, a side of 32768, 900 million pixels with each
    // side below that, and a width whose negation overflows an int.
    for (const Rect& bad :
         {Rect{}, {4, 0, 2, 8}, {0, 0, 32768, 1}, {0, 0, 30000, 30000}, {0, 0, INT_MIN, 8}}) {
        // This call has to succeed, so that the output it prepares is there to be discarded. After
        // the refusals below, GetResizeOutput has to throw instead of returning that earlier
        // result.
        Prepare(converter, Fast, fine, {0, 0, -8, -8});
        EXPECT_THROW(Prepare(converter, BiLinear, bad, fine), std::invalid_argument);
        EXPECT_THROW(Prepare(converter, BiLinear, fine, bad), std::invalid_argument);
        EXPECT_THROW(converter.GetResizeOutput(), std::logic_error);
    }
    EXPECT_THROW(Prepare(converter, ResizeMethod{28}, fine, fine), std::invalid_argument);
    // A frame is bound, but the last preparation failed, so this is an error of call order and not
    // of arguments.
    EXPECT_THROW(converter.ResizeFrame(frame.View()), std::logic_error);
    EXPECT_THROW(converter.ResizeImage(bitmap), std::logic_error);

    Prepare(converter, Fast, fine, fine);
    // Now prepared for 8 x 8 with a YV12 source: the first target is too low, the second has
    // another format, and the bitmap has only six rows.
    EXPECT_THROW(converter.ResizeFrame(small.View()), std::invalid_argument);
    EXPECT_THROW(converter.ResizeFrame(other.View()), std::invalid_argument);
    EXPECT_THROW(converter.ResizeImage(bitmap), std::invalid_argument);
    // The source can change after the preparation, so its size has to be compared with the source
    // rectangle on each ResizeFrame.
    converter.Bind(small.View());
    EXPECT_THROW(converter.ResizeFrame(frame.View()), std::invalid_argument);
}

}  // namespace
}  // namespace framclip::test
