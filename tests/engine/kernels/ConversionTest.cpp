// The converter's three entries: the pool, and the roads through the working format.
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/ConversionDispatch.h"
#include "engine/kernels/dither/Dither.h"
#include "tests/engine/kernels/Reference.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// The target brings its own colour table, which Convert fills when the format is RGB8. The
// converter stays bound to the source after the return, so a caller that goes on using it for
// another frame binds again.
TestFrame Converted(TRGBColorSpace& converter, const TestFrame& source, FormatCode format) {
    TestFrame target({format, source.Layout().Width, source.Layout().Height});
    converter.Bind(source.View());
    converter.Convert(target.View(), target.Colors);
    return target;
}

// The second band's chroma starts 8 bytes past a multiple of 16, and the last band is the longest.
TEST(ConversionOnThePool, BandsJoinUpForEveryPair) {
    // Both converters read the same source, and only the second one is set up with two workers. A
    // seam between the bands, a skipped row or chroma taken from the wrong line would show as a
    // difference.
    TestConverter alone, pooled(Sse2Processor, 2);
    for (FormatCode from : AllFormats) {
        const TestFrame source = TestFrame::Noise({from, 80, 78});
        for (FormatCode to : AllFormats) {
            EXPECT_TRUE(SamePixels(Converted(pooled, source, to).View(), Converted(alone, source, to).View()))
                << Describe(from).Name << " to " << Describe(to).Name;
        }
    }
    EXPECT_TRUE(pooled.ThreadsUsable());
}

// Each fixed band runs the member chosen for it, and members of different tiers may differ, so the
// bytes are those of the fixed bands however the pool cuts the frame. In some of these frames the bands
// take different tiers: a band ends off a 16-byte boundary, or has an odd number of rows.
TEST(ConversionOnThePool, WritesTheBytesOfTheFixedBands) {
    // Counts the frames whose bands were given more than one kernel, so that the test can tell
    // whether its sizes reach that case at all.
    int framesWithMixedTiers = 0;
    for (const int workers : {2, 3}) {
        TestConverter pooled(Sse2Processor, workers);
        for (const auto& [width, height, misalignment] :
             {std::tuple{200, 102, 0}, {230, 110, 8}, {202, 98, 0}, {200, 99, 0}}) {
            for (FormatCode from : AllFormats) {
                // The misalignment applies to the source; the two targets are laid out alike.
                const TestFrame source = TestFrame::Noise({from, width, height}, 3, misalignment);
                for (FormatCode to : AllFormats) {
                    if (to == RGB8 && from != RGB8)
                        continue;  // Quantized, not converted.
                    TestFrame actual({to, width, height}), expected(actual.Layout());
                    pooled.Bind(source.View());
                    pooled.Convert(actual.View(), actual.Colors);

                    std::set<const Kernel*> members;
                    for (int worker = 0; worker < workers; ++worker) {
                        // The band comes from the job, the format and the height, not from the
                        // thread that happens to run it.
                        const Band band = BandOf({TCSCJobKind::Convert, from, height}, worker, workers);
                        const ConstFrameView rows = source.View().Rows(band.First, band.Count);
                        const FrameView into = expected.View().Rows(band.First, band.Count);
                        // The kernel is chosen from the views of the band, since its address and
                        // row count can rule out a member that would fit the whole frame. A choice
                        // made once for the frame could expect other bytes.
                        const Kernel* member = SelectConversion(TCSCJobKind::Convert, rows, into,
                                                                SetsOf(Sse2Processor), QualityLevel::High)
                                                   .Member;
                        ASSERT_TRUE(member);
                        (*member)(rows, into);
                        members.insert(member);
                    }
                    // The comparison adds 1 when the bands used at least two different kernels.
                    framesWithMixedTiers += members.size() > 1;
                    EXPECT_TRUE(SamePixels(actual.View(), expected.View()))
                        << Describe(from).Name << " to " << Describe(to).Name << ", " << width << " × "
                        << height << ", " << workers << " workers";
                }
            }
        }
    }
    // Without a single mixed frame, the comparisons above would say nothing about bands that take
    // different tiers.
    EXPECT_GT(framesWithMixedTiers, 0);
}

TEST(ConversionOnThePool, GoesToAndFromTheWorkingFormatAtOddSizes) {
    TestConverter converter(PlainProcessor, 2);
    for (FormatCode format : AllFormats) {
        // Both sides are odd, so formats that share chroma between pixels have an unpaired column
        // and, in 4:2:0, an unpaired row.
        TestFrame frame = TestFrame::Noise({format, 65, 71}), pixels({RGB32, 65, 71});
        converter.Bind(frame.View());
        converter.ImageToRGB32(pixels.View());
        EXPECT_TRUE(IsConversionOf(pixels.View(), frame.View(), {false, QualityLevel::High}));

        // The old content is wiped, or a conversion back that wrote nothing could still pass.
        std::ranges::fill(frame.Bytes(), 0);
        converter.ImageFromRGB32(pixels.View());
        // Indices are right when they lead back to the colours.
        EXPECT_TRUE(format == RGB8
                        ? IsConversionOf(pixels.View(), frame.View(), {})
                        : IsConversionOf(frame.View(), pixels.View(), {false, QualityLevel::High}));
    }
}

TEST(Conversion, GivesRgb8ItsPaletteAndSparesTheSource) {
    TestConverter converter;
    const TestFrame indexed = TestFrame::Noise({RGB8, 10, 6});
    // From RGB8 to RGB8 the indices and the palette are both copied, with no new palette made.
    const TestFrame copy = Converted(converter, indexed, RGB8);
    EXPECT_TRUE(SamePixels(copy.View(), indexed.View()));
    EXPECT_EQ(copy.Colors, indexed.Colors);

    // Few and far-apart colours all get an entry of their own.
    TestFrame source({RGB32, 10, 6}, 0);
    // One channel of each pixel is set, to a multiple of 40 up to 240. That makes at most 3 * 6
    // colours and black, 19 in all, far fewer than the 256 entries.
    for (int i = 0; i < 60; ++i)
        source.Bytes()[4 * i + i % 3] = 40 * (i % 7);
    // This copy is taken before any quantizing, so it can also serve at the end to show that the
    // source did not change.
    const TestFrame before = Converted(converter, source, RGB32);
    converter.SetQuantizationType(QuantizationType::Nearest);
    const TestFrame quantized = Converted(converter, source, RGB8);
    // Converting back through the palette compares colours, so the test does not depend on the
    // order of the entries.
    EXPECT_TRUE(IsConversionOf(Converted(converter, quantized, RGB24).View(), before.View(), {}));

    converter.SetQuantizationType(QuantizationType::DitheredPalette);
    // The result is dropped; what matters is that spreading errors for the dither leaves the
    // source's pixels alone.
    Converted(converter, source, RGB8);
    EXPECT_TRUE(SamePixels(source.View(), before.View()));
}

TEST(ConversionOnThePool, DithersACopyOfTheWholeFrame) {
    using enum DitheringType;
    using enum QualityLevel;
    struct Case {
        FormatCode From, To;
        int Width;
        DitheringType Type;
        QualityLevel Quality;
        DitherKernel Expected;
    };
    // Width and quality pick the kernel as well as the format: Floyd-Steinberg has its MMX version
    // at width 66 but not at 65, and the 4 by 4 pattern has it at 72 but not at 68.
    const Case cases[] = {
        {RGB565, RGB555, 66, FloydSteinberg, High, RGB32ToRGB555FSHQMMX},
        {RGB565, RGB555, 65, FloydSteinberg, High, RGB32ToRGB555FSHQ},
        {RGB32, RGB565, 66, FloydSteinberg, Fast, RGB32ToRGB565FSMMX},
        {RGB8, RGB565, 66, Ordered, Fast, RGB32ToRGB565Ordered8x8MMX},
        {YV12, RGB565, 72, Ordered, High, RGB32ToRGB565Ordered4x4MMX},
        {YV12, RGB565, 68, Ordered, High, RGB32ToRGB565Ordered4x4},
    };
    for (const Case& c : cases) {
        TestConverter converter(Sse2Processor, 2);
        converter.SetDitheringType(c.Type);
        converter.SetQualityLevel(c.Quality);
        const TestFrame source = TestFrame::Noise({c.From, c.Width, 70});
        // The expected frame is made in two steps, first to RGB32 and then through the named
        // kernel in one call over all rows. The converter has two workers, so dithering that
        // started anew in a second band would differ.
        TestFrame pixels = Converted(converter, source, RGB32), expected({c.To, c.Width, 70});
        c.Expected(pixels.View(), expected.View());
        EXPECT_TRUE(SamePixels(Converted(converter, source, c.To).View(), expected.View())) << &c - cases;
        // The kernels take a writable view of their input, so dithering the bound frame directly
        // could alter it. Fresh noise of the same layout shows that it did not.
        EXPECT_TRUE(SamePixels(source.View(), TestFrame::Noise(source.Layout()).View()));
        // A frame that has the format already is copied.
        EXPECT_TRUE(SamePixels(Converted(converter, expected, c.To).View(), expected.View()));
    }
}

TEST(ConversionOnThePool, DithersFromTheWorkingFormatBandByBand) {
    TestConverter converter(Sse2Processor, 2);
    converter.SetDitheringType(DitheringType::FloydSteinberg);
    TestFrame pixels = TestFrame::Noise({RGB32, 64, 70}), frame({RGB565, 64, 70}), expected(frame.Layout());
    // Rows 0 to 33 and 34 to 69 are dithered by separate calls, so no error is carried across row
    // 34.
    for (Band band : {Band{0, 34}, Band{34, 36}})
        RGB32ToRGB565FSHQMMX(pixels.View().Rows(band.First, band.Count),
                             expected.View().Rows(band.First, band.Count));
    converter.Bind(frame.View());
    // The call gets fresh noise because the kernels above were handed pixels as writable memory.
    converter.ImageFromRGB32(TestFrame::Noise(pixels.Layout()).View());
    EXPECT_TRUE(SamePixels(frame.View(), expected.View()));
}

// The pattern and the diffusion start afresh in each fixed band, whichever thread takes it.
TEST(ConversionOnThePool, DithersInTheFixedBandsHoweverThePiecesAreTaken) {
    const FrameLayout layout{RGB555, 130, 202};
    for (const DitheringType type : {DitheringType::Ordered, DitheringType::FloydSteinberg}) {
        TestConverter converter(Sse2Processor, 3);
        converter.SetDitheringType(type);
        const TestFrame pixels = TestFrame::Noise({RGB32, layout.Width, layout.Height});
        TestFrame expected(layout);
        for (int worker = 0; worker < 3; ++worker) {
            // The last field of the job marks it as dithering, and the bands are cut for that.
            const Band band = BandOf({TCSCJobKind::FromRGB32, RGB555, layout.Height, true}, worker, 3);
            // Each band reads from its own copy, so whatever a kernel does to its input cannot
            // reach the next band.
            TestFrame rows = TestFrame::Noise(pixels.Layout());
            const FrameView from = rows.View().Rows(band.First, band.Count);
            const FrameView to = expected.View().Rows(band.First, band.Count);
            (*SelectDitherKernel(RGB555, {type}, SetsOf(Sse2Processor),
                                 MmxFits(TCSCJobKind::FromRGB32, from, to)))(from, to);
        }
        // Which thread takes which piece can change from run to run, so one equal result would
        // prove little.
        for (int run = 0; run < 20; ++run) {
            // The input is made anew for every run, or a change to it by one run would be carried
            // into the next.
            TestFrame frame(layout), copy = TestFrame::Noise(pixels.Layout());
            converter.Bind(frame.View());
            converter.ImageFromRGB32(copy.View());
            ASSERT_TRUE(SamePixels(frame.View(), expected.View())) << "run " << run;
        }
    }
}

TEST(Conversion, LeavesAloneATargetThatItCannotFill) {
    TestConverter converter;
    const TestFrame source = TestFrame::Noise({YUY2, 16, 4});
    // The target has two rows where the source has four, and this mismatch is reported by an
    // exception.
    TestFrame target({RGB24, 16, 2});
    converter.Bind(source.View());
    EXPECT_THROW(converter.Convert(target.View(), target.Colors), std::invalid_argument);

    // Only the format of this view is changed; it still points at the target's pixels, so a stray
    // write would be seen below.
    FrameView unknown = target.View();
    unknown.Format = FormatCode{14};
    converter.Convert(unknown, target.Colors);
    // A new frame of the same layout has the fill that the target started with, so this covers
    // both the rejected call and the ignored one.
    EXPECT_TRUE(SamePixels(target.View(), TestFrame(target.Layout()).View()));
}

}  // namespace
}  // namespace framclip::test
