/*
 * Checks that mirroring swaps left and right in every format, and that the kernel choice follows
 * format, width and alignment. The pool test binds a noise frame, mirrors it in place, compares it
 * with an identical untouched frame and mirrors it back. IsMirrorOf gives the rule for a single
 * mirroring.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/imageops/mirror/Mirror.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;

TEST(Mirror, PicksTheWidestMemberThatFits) {
    // The same 32 pixels get the SSE2 kernel at offset 0 but the MMX one at offset 4, so alignment
    // counts as well as width.
    const auto member = [](FormatCode format, int width, int misalignment = 0) {
        return SelectMirrorKernel(TestFrame({format, width, 2}, 0, misalignment).View(),
                                  SetsOf(Sse2Processor));
    };
    EXPECT_EQ(member(RGB24, 64), &MirrorRGB24);
    EXPECT_EQ(member(RGB32, 24), &MirrorRGB32MMX);
    EXPECT_EQ(member(RGB32, 32), &MirrorRGB32SSE2);
    EXPECT_EQ(member(RGB32, 32, 4), &MirrorRGB32MMX);
    EXPECT_EQ(member(YV12, 48), &MirrorPlanar);
    EXPECT_EQ(member(NV12, 48), &MirrorNV12MMX);
}

// At an odd width the pixels pair up anew, so a pixel takes the chroma of its pair's first.
testing::AssertionResult IsMirrorOf(const ConstFrameView& actual, const ConstFrameView& picture) {
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            // At width 5, pixel 1 takes its luma from column 3 but its chroma from column 4, the
            // source of pixel 0.
            const int first = IsYUVFormat(picture.Format) ? x / 2 * 2 : x;
            auto expected = SamplesAt(picture, picture.Width - 1 - first, y);
            expected[0] = SamplesAt(picture, picture.Width - 1 - x, y)[0];
            if (SamplesAt(actual, x, y) != expected)
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        }
    }
    return testing::AssertionSuccess();
}

TEST(MirrorOnThePool, ExchangesLeftAndRightAndTwiceChangesNothing) {
    for (std::uint32_t processor : {PlainProcessor, MmxProcessor, Sse2Processor}) {
        TestConverter converter(processor, 3);
        for (FormatCode format : AllFormats) {
            for (Size size : {Size{1, 1}, {7, 5}, {8, 2}, {16, 2}, {32, 2}, {96, 2}, {128, 103}}) {
                SCOPED_TRACE(testing::Message()
                             << Describe(format).Name << ' ' << size.Width << ' ' << processor);
                const FrameLayout layout{format, size.Width, size.Height};
                const TestFrame picture = TestFrame::Noise(layout);
                TestFrame frame = TestFrame::Noise(layout);
                converter.Bind(frame.View());
                converter.Mirror();
                // MMX code shares its registers with the FPU, so a kernel that does not release
                // them would spoil later floating-point work.
                ASSERT_TRUE(FpuIsUsable());
                EXPECT_TRUE(IsMirrorOf(frame.View(), picture.View()));
                converter.Mirror();
                EXPECT_TRUE(std::ranges::equal(frame.Bytes(), picture.Bytes()));
            }
        }
    }
}

TEST(Mirror, LeavesRowPaddingAlone) {
    TestFrame frame({RGB8, 3, 1});
    // The three pixels are followed by one byte that pads the row to four.
    std::ranges::copy(std::array{1, 2, 3, 4}, frame.Bytes().begin());
    MirrorBand(frame.View(), {});
    EXPECT_TRUE(std::ranges::equal(frame.Bytes(), std::array{3, 2, 1, 4}));
}

}  // namespace
}  // namespace framclip::test
