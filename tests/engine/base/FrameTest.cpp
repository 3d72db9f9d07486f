/*
 * Checks the arithmetic that places planes in a frame's memory, and the views and size helpers
 * built on it. Expected offsets are literal numbers, while odd sizes and windows are tested by
 * rules that hold for every format.
 */
#include <gtest/gtest.h>

#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;

TEST(FrameLayout, PlacesThePlanes) {
    struct Case {
        FrameLayout Layout;
        int Stride, ImageSize, U, V;
    };
    // Padding rounds a luma row up to four bytes, and a chroma row takes half that stride. For
    // IYUV at 722 by 4 the stride is 724, U starts at 4 * 724 = 2896 and V at 2896 + 2 * 362 =
    // 3620. YV12 stores V before U.
    const Case cases[] = {
        {{YV12, 640, 480}, 640, 460'800, 384'000, 307'200},
        {{I420, 640, 480}, 640, 460'800, 307'200, 384'000},
        {{NV12, 640, 480}, 640, 460'800, 307'200, 307'200},
        {{IYUV, 716, 4}, 716, 4296, 2864, 3580},
        {{IYUV, 722, 4}, 724, 4344, 2896, 3620},
        {{IYUV, 722, 4, true, false}, 722, 4332, 2888, 3610},
        {{RGB24, 3, 2}, 12, 24, 0, 0},
        {{RGB24, 3, 2, false, false}, 9, 18, 0, 0},
    };
    for (const Case& expected : cases) {
        TestFrame frame(expected.Layout);
        const FrameView view = frame.View();
        EXPECT_EQ(view.Pixels.Stride, expected.Stride);
        EXPECT_EQ(std::ssize(frame.Bytes()), expected.ImageSize);
        EXPECT_EQ(view.U.Data ? view.U.Data - view.Pixels.Data : 0, expected.U);
        EXPECT_EQ(view.V.Data ? view.V.Data - view.Pixels.Data : 0, expected.V);
    }
}

TEST(FrameLayout, KeepsOddSizesInsideTheBlock) {
    for (FormatCode format : AllFormats) {
        for (int size = 0; size < 50; ++size) {
            // The 50 rounds cover widths and heights from 1 to 5, first with padded rows, then
            // without.
            TestFrame frame({format, 1 + size % 5, 1 + size / 5 % 5, false, size < 25});
            for (int index = 0; index < frame.View().PlaneCount(); ++index) {
                const auto plane = frame.View().Plane(index);
                EXPECT_LE(plane.RowBytes, plane.Stride);
                // Row(Rows) is the address just past the last row, so it may equal the end of the
                // block.
                EXPECT_LE(plane.Row(plane.Rows), frame.Bytes().data() + frame.Bytes().size());
            }
        }
    }
}

TEST(FrameView, WindowsCountFromTheTopInEitherRowOrder) {
    for (FormatCode format : AllFormats) {
        for (bool topDown : {false, true}) {
            const TestFrame frame = TestFrame::Noise({format, 14, 12, topDown});
            EXPECT_TRUE(ShowsPartOf(frame.View().Window({4, 2, 10, 6}), frame.View(), 4, 2));
            EXPECT_TRUE(
                ShowsPartOf(frame.View().InRowOrder(!topDown).Window({2, 4, 8, 10}), frame.View(), 2, 4));
        }
    }
}

TEST(Geometry, AlignsMagnitudesAndRefusesSizesThatOverflow) {
    // Magnitudes round down, 13 to 12 and 7 to 6. The width loses its sign, but the height keeps
    // it.
    EXPECT_EQ(AlignSize({-13, -7}, {4, 2}), (Size{12, -6}));
    EXPECT_EQ(AlignSize({16, 8}, {4, 2}), (Size{16, 8}));
    EXPECT_TRUE(IsWorkableSize(16384, 16384));
    EXPECT_FALSE(IsWorkableSize(32767, 32767));
    // This is only 320,000 pixels, so the length of a side is limited as well as the area.
    EXPECT_FALSE(IsWorkableSize(40000, 8));
    EXPECT_FALSE(IsWorkableSize(0, 8));
}

}  // namespace
}  // namespace framclip::test
