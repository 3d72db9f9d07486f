/*
 * Runs whole frames through a FramePipeline and compares the output with the pixels that went in.
 * SetupFor lets ComputeGeometry size the output for an input, a test may then adjust that setup,
 * and a new pipeline gets it through ApplySettings before its first frame. The replaced operator
 * new counts allocations in globals shared by the whole program, so the last two tests can show
 * that later frames allocate nothing and that a failed allocation can be recovered from.
 */
#include <cstdlib>

#include "filter/core/FramePipeline.h"
#include "tests/support/TestFrame.h"

namespace {

// Counts allocations, and makes one of them fail.
long Allocations = 0;
// The counter starts at zero and rises, so -1 never matches and nothing fails.
long FailingAllocation = -1;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    // The counter moves on even when the allocation fails, so a single request is made to fail and
    // a retry gets its memory. A size of zero becomes one byte, because malloc(0) may return null.
    void* const block = Allocations++ == FailingAllocation ? nullptr : std::malloc(size + !size);
    return block ? block : throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size + !size);
}

namespace framclip::test {
namespace {

using enum FormatCode;

// On a full HD screen, with the output that the filter would offer.
PipelineSetup SetupFor(const TestFrame& input, FormatCode output, const FramclipperSettings& settings = {},
                       Size aspect = {}) {
    // Multiplying by 1u makes the aspect unsigned, since a plain int inside the braces would be a
    // narrowing conversion.
    PipelineSetup setup{settings,
                        {input.Layout(), Rect::Of(input.Layout().Extent()), 1u * aspect.Width,
                         1u * aspect.Height, input.Colors},
                        {},
                        {}};
    setup.Settings.UseMultithreading = false;
    setup.Geometry = ComputeGeometry(setup.Input.Shape(), settings, {{1920, 1080}, {96, 96}}, false).value();
    const Size size = setup.Geometry.Output.Extent;
    setup.Output = {{output, size.Width, size.Height, IsYUVFormat(output)}, Rect::Of(size)};
    return setup;
}

TestFrame Process(const PipelineSetup& setup, const TestFrame& input) {
    FramePipeline pipeline;
    pipeline.ApplySettings(setup);
    TestFrame output(setup.Output.Layout);
    EXPECT_TRUE(pipeline.ProcessFrame(input.Bytes(), output.Bytes(), {}));
    return output;
}

TEST(FramePipeline, CutsToTheOutputEvenWithoutMargins) {
    const TestFrame input = TestFrame::Noise({RGB32, 852, 484});
    for (FormatCode format : {RGB32, RGB24}) {
        const TestFrame output = Process(SetupFor(input, format), input);
        ASSERT_EQ(output.Layout().Extent(), (Size{848, 480}));
        // The corners keep their coordinates, so the 4 surplus columns and rows, 852 - 848 and 484
        // - 480, must come off the right and the bottom.
        for (int x : {0, 847}) {
            for (int y : {0, 479})
                EXPECT_EQ(SamplesAt(output.View(), x, y)[1], SamplesAt(input.View(), x, y)[1]);
        }
    }
}

TEST(FramePipeline, TakesThePictureFromItsRectangle) {
    for (FormatCode format : {RGB24, YUY2, NV12}) {
        const TestFrame picture({format, 128, 72, true});
        const TestFrame input = TestFrame::Noise({format, 150, 90, true, false});
        PipelineSetup setup = SetupFor(picture, format);
        // The geometry stays that of a 128 by 72 picture, while the frame around it is 150 by 90.
        setup.Input = {input.Layout(), Rect::At(6, 10, {128, 72})};
        EXPECT_TRUE(ShowsPartOf(Process(setup, input).View(), input.View(), 6, 10));
    }
}

TEST(FramePipeline, MovesOddMarginsOntoChromaSamples) {
    const TestFrame input = TestFrame::Noise({YV12, 128, 94, true});
    const PipelineSetup setup = SetupFor(input, I420);
    ASSERT_EQ(setup.Geometry.Cut.Top, 11);
    // Rows 10 and 11 share one row of chroma, so a cut of 11 has to start at row 10.
    EXPECT_TRUE(ShowsPartOf(Process(setup, input).View(), input.View(), 0, 10));
}

TEST(FramePipeline, CutsNoColumnThatTheWorkBitmapLacks) {
    const TestFrame grey({YV12, 201, 48, true}, 128);
    const PipelineSetup setup = SetupFor(grey, RGB32,
                                         {.RightWeight = 0,
                                          .VideoAlignX = 1,
                                          .PARHandleResize = PARResizeMode::None,
                                          .ResizeToScreen = true,
                                          .ResizeResampleFilter = ResizeMethod::GDI});
    const TestFrame output = Process(setup, grey);
    // Luma 128 is about 1.164 * (128 - 16) = 130 in RGB, and a column from outside the picture
    // could differ.
    EXPECT_NEAR(SamplesAt(output.View(), output.Layout().Width - 1, 0)[1], 130, 2);
}

TEST(FramePipeline, MakesArgbOpaqueUnlessTheInputHasAlpha) {
    for (FormatCode format : AllFormats) {
        for (ResizeMethod method : {ResizeMethod::BiLinear, ResizeMethod::GDI}) {
            for (Size aspect : {Size{}, Size{16, 9}}) {
                // Each byte is 0x40, so that value in the output's alpha shows that the input's
                // alpha came through.
                const TestFrame input({format, 64, 48, true}, 0x40);
                const TestFrame output =
                    Process(SetupFor(input, ARGB32, {.PARResampleFilter = method}, aspect), input);
                for (int i = 0; i < 64 * 32; ++i)
                    ASSERT_EQ(SamplesAt(output.View(), i % 64, i / 64)[3], format == ARGB32 ? 0x40 : 0xFF)
                        << Describe(format).Name;
            }
        }
    }
}

TEST(FramePipeline, AllocatesNothingOnceItRuns) {
    const TestFrame input = TestFrame::Noise({YV12, 200, 120, true});
    for (FormatCode format : {YV12, RGB565, RGB8}) {
        for (ResizeMethod method : {ResizeMethod::Lanczos3, ResizeMethod::FastBilinear, ResizeMethod::GDI}) {
            const PipelineSetup setup = SetupFor(
                input, format, {.Crop = CropType::CustomRatio, .PARResampleFilter = method}, {16, 9});
            FramePipeline pipeline;
            pipeline.ApplySettings(setup);
            TestFrame output(setup.Output.Layout);
            const FrameModes modes{DitheringType::FloydSteinberg, QuantizationType::DitheredNearest};
            pipeline.ProcessFrame(input.Bytes(), output.Bytes(), modes);
            // The first frame may still set up buffers, so counting starts after it.
            const long before = Allocations;
            pipeline.ProcessFrame(input.Bytes(), output.Bytes(), modes);
            EXPECT_EQ(Allocations, before);
        }
    }
}

TEST(FramePipeline, RecoversFromEveryFailedAllocation) {
    const TestFrame input = TestFrame::Noise({YUY2, 32, 24, true});
    const PipelineSetup setup = SetupFor(input, RGB8, {}, {16, 9});
    const TestFrame expected = Process(setup, input);
    for (long survivors = 0;; ++survivors) {
        FramePipeline pipeline;
        TestFrame output(setup.Output.Layout);
        bool applied = false;
        const auto frame = [&] {
            if (!applied)
                pipeline.ApplySettings(setup);
            applied = true;
            return pipeline.ProcessFrame(input.Bytes(), output.Bytes(), {});
        };
        // The given number of allocations succeeds and the next one fails.
        FailingAllocation = Allocations + survivors;
        try {
            frame();
            FailingAllocation = -1;
            // The loop ends at the first round without a failure, which must come after at least
            // three that had one.
            EXPECT_GT(survivors, 2);
            break;
        } catch (const std::bad_alloc&) {
            // A frame is taken only if ApplySettings had finished, so the result has to equal
            // applied.
            EXPECT_EQ(pipeline.ProcessFrame(input.Bytes(), output.Bytes(), {}), applied);
        }
        ASSERT_TRUE(frame());
        ASSERT_TRUE(SamePixels(output.View(), expected.View()));
    }
}

}  // namespace
}  // namespace framclip::test
