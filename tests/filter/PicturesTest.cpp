// Conversions and resizes through the module, judged against pictures worked out in floating point.
#include <cmath>

#include "tests/support/Colors.h"
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using Pictures = ModuleTest;

// Paints a known picture, sends it through the filter and compares what arrives with the same
// formula evaluated at the output's pixels. RampFrame makes the input, and ExpectPicture judges
// mean and largest deviation against a tolerance. Expected positions undo the crop and the scaling
// by hand, so a shift of the picture shows up as a colour error. Where tiers or methods are
// compared, the setting changes on a running graph between frames.
TestFrame RampFrame(FormatCode format, Size size) {
    TestFrame frame({format, size.Width, size.Height, IsYUVFormat(format)});
    Paint(frame, [&](int x, int y) { return Ramp((x + 0.5f) / size.Width, (y + 0.5f) / size.Height); });
    return frame;
}

// A palette or a dither is right on average, and its single pixels may stray further.
void ExpectPicture(const TestFrame& frame, const Scene& scene, float allowed) {
    const Deviation deviation = DeviationFrom(frame.View(), scene);
    // The mean must stay within two thirds of the limit for single pixels: 12 allows a mean of 8.
    EXPECT_LE(deviation.Mean, allowed * 2 / 3);
    if (frame.Layout().Format != RGB8) {
        EXPECT_LE(deviation.Largest, allowed);
    }
}

TEST_F(Pictures, EveryFormatBecomesEveryOtherInEveryTier) {
    for (FormatCode from : AllFormats) {
        const TestFrame sent = RampFrame(from, {128, 96});
        for (FormatCode to : AllFormats) {
            TestGraph graph;
            // Set before Start, so that the buffers agreed on while connecting can hold the frame.
            graph.Source.BufferSize = sent.Bytes().size();
            graph.Start(VideoType(sent.Layout(), {}, sent.Colors), to);
            for (int tier : {2, 1, 0}) {
                SCOPED_TRACE(testing::PrintToString(std::tuple(from, to, tier)));
                // Tier 2 has both instruction sets on, tier 1 MMX alone and tier 0 neither.
                graph.Settings->SetUseSSE2(tier >= 2);
                graph.Settings->SetUseMMX(tier >= 1);
                const TestFrame arrived = graph.Process(sent);
                ASSERT_EQ(arrived.Layout().Extent(), (Size{128, 72}));
                // An octree palette is made for the picture, and so is finer than the source's.
                const float coarseness = Coarseness(from) + (to == RGB8 ? 16 : Coarseness(to));
                // Of 96 rows 72 are kept, so output row 0 is source row 12, and its centre lies at
                // 12.5.
                ExpectPicture(
                    arrived, [](int x, int y) { return Ramp((x + 0.5f) / 128, (y + 12.5f) / 96); },
                    coarseness + 4);
                if (to == ARGB32 && from != ARGB32) {
                    // The last pixel of the last row must be opaque too when the source has no
                    // alpha.
                    EXPECT_EQ(SamplesAt(arrived.View(), 127, 71)[3], 255);
                }
            }
        }
    }
}

TEST_F(Pictures, AnAnamorphicDvdComesOutWithARoundCircle) {
    const auto disc = [](float x, float y, float u, float v) {
        // Zero inside a radius of 150, rising to one over 8 pixels: at a distance of 154 it is
        // 0.5, and the ramp is dimmed to 0.7.
        const float edge = std::clamp((std::hypot(x - 360, y - 202) - 150) / 8, 0.f, 1.f);
        const Color ramp = Ramp(u, v);
        return Color{ramp.R * (0.4f + 0.6f * edge), ramp.G * (0.4f + 0.6f * edge),
                     ramp.B * (0.4f + 0.6f * edge)};
    };
    TestFrame sent({YV12, 720, 576, true});
    // Rows are squeezed to 404 before the distance is taken, so the stored disc is 300 wide and
    // about 428 high, and becomes round when the height is resized.
    Paint(sent, [&](int x, int y) { return disc(x, (y + 0.5f) * 404 / 576, x / 720.f, y / 576.f); });
    for (FormatCode format : {YV12, RGB32}) {
        TestGraph graph;
        graph.Start(VideoType(sent.Layout(), Size{16, 9}), format);
        const TestFrame arrived = graph.Process(sent);
        ASSERT_EQ(arrived.Layout().Extent(), (Size{720, 400}));
        // Output row y is compared with row y of the 404, so the four rows lost are expected from
        // the bottom.
        const Deviation deviation = DeviationFrom(
            arrived.View(), [&](int x, int y) { return disc(x, y + 0.5f, x / 720.f, y / 404.f); });
        EXPECT_LE(deviation.Mean, 4);
        EXPECT_LE(deviation.Largest, 24);
    }
}

TEST_F(Pictures, EveryMethodResizesOnItsRoad) {
    const TestFrame sent = RampFrame(YUY2, {240, 192});
    TestGraph graph;
    graph.Start(VideoType(sent.Layout(), Size{4, 3}), RGB24);
    // Runs through 33 methods on one connection, each taking effect with the next frame.
    for (int code = -8; code <= 26; ++code) {
        if (code == 0 || code == 2)
            continue;
        SCOPED_TRACE(code);
        graph.Settings->SetPARResizeMethod(code);
        // 240 × 180, of which rows 26 to 153 are kept.
        ExpectPicture(
            graph.Process(sent), [](int x, int y) { return Ramp((x + 0.5f) / 240, (y + 26.5f) / 180); }, 10);
    }
}

TEST_F(Pictures, BothStagesWorkTogetherOnEitherRoad) {
    const TestFrame sent = RampFrame(NV12, {240, 192});
    for (auto [method, format] : {std::pair{8, NV12}, {1, RGB32}, {1, YV12}}) {
        TestGraph graph;
        graph.Settings->SetResizeToScreenDimensions(TRUE);
        graph.Settings->SetResizeMethod(method);
        graph.Start(VideoType(sent.Layout(), Size{4, 3}), format);
        const TestFrame arrived = graph.Process(sent);
        // The 4:3 picture is 240 × 180, cut to 128 rows, then enlarged eight times: 240 × 8 = 1920
        // and 128 × 8 = 1024.
        ASSERT_EQ(arrived.Layout().Extent(), (Size{1920, 1024}));
        // Undoes the enlargement first and the crop second: row 0 has its centre at 0.5 / 8 + 26 =
        // 26.0625 of 180.
        ExpectPicture(
            arrived, [](int x, int y) { return Ramp((x + 0.5f) / 1920, ((y + 0.5f) / 8 + 26) / 180); }, 12);
    }
}

}  // namespace
}  // namespace framclip::test
