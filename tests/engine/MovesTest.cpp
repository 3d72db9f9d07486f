// Crop, rectangle copy and flip.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/Crop.h"
#include "engine/Flip.h"
#include "engine/kernels/moves/Moves.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;

TEST(Crop, AlignsTheWindow) {
    const Size frame{720, 480};
    // The margins leave 711 by 475. With the last argument true this shrinks to 704 by 472, and
    // the surplus of 7 and 3 is split with the smaller half in front: left 4 + 3 = 7, top 3 + 1 =
    // 4. With false, RGB24 keeps exactly the margins asked for.
    EXPECT_EQ(CropWindow(frame, {4, 3, 5, 2}, RGB24, true), (Rect{7, 4, 711, 476}));
    EXPECT_EQ(CropWindow(frame, {4, 3, 5, 2}, RGB24, false), (Rect{4, 3, 715, 478}));
    EXPECT_EQ(CropWindow(frame, {4, 3, 5, 2}, YUY2, false), (Rect{4, 2, 714, 476}));
    // An odd edge would swap U and V, or tear a row from its chroma.
    EXPECT_EQ(CropWindow(frame, {3, 5, 5, 3}, YUY2, true), (Rect{2, 5, 714, 477}));
    // NV12 shares a chroma row between two rows, so the top moves from 5 to 4 as well. The size
    // stays 712 by 472, which takes the bottom to 476.
    EXPECT_EQ(CropWindow(frame, {3, 5, 5, 3}, NV12, true), (Rect{2, 4, 714, 476}));

    // No window comes back for zero or negative margins, for margins that use up the whole width
    // (360 + 360 = 720), or when only 5 rows would remain.
    for (Margins none : {Margins{}, Margins{-4, 0, -1, 0}, Margins{360, 0, 360, 0}, Margins{0, 475, 0, 0}})
        EXPECT_FALSE(CropWindow(frame, none, RGB32, true));
}

TEST(Moves, PickTheWidestMemberThatFits) {
    const InstructionSets sets = SetsOf(Sse2Processor);
    const TestFrame frame({YV12, 128, 4}), cut({YV12, 64, 4});
    // Both windows are 64 wide and differ only in where they start. Chroma starts at half the luma
    // offset: 16 bytes in for a left edge of 32, but 8 for a left edge of 16, which is too little
    // for the SSE2 member's 16-byte steps.
    EXPECT_EQ(&SelectCropKernel(frame.View(), {32, 0, 96, 4}, cut.View(), sets), &CropPlanarSSE2);
    EXPECT_EQ(&SelectCropKernel(frame.View(), {16, 0, 80, 4}, cut.View(), sets), &CropPlanarMMX);
    EXPECT_EQ(&SelectCropKernel(frame.View(), {32, 0, 96, 4}, cut.View(), {}), &CropPlanarAligned);
    // Twelve RGB24 pixels are 36 bytes, a whole number of four-byte words; ten are 30 bytes, which
    // is not.
    EXPECT_EQ(&SelectFlipKernel(TestFrame({RGB24, 12, 4}).View(), sets), &FlipPackedAligned);
    EXPECT_EQ(&SelectFlipKernel(TestFrame({RGB24, 10, 4}).View(), sets), &FlipPacked);
}

// Runs `check` for every format and processor, alone on a small frame and with a pool on larger ones.
void ForEveryWay(auto check) {
    for (std::uint32_t processor : EveryProcessor) {
        for (FormatCode format : AllFormats) {
            for (Size size : {Size{42, 14}, Size{160, 110}, Size{134, 116}}) {
                SCOPED_TRACE(testing::Message()
                             << Describe(format).Name << ' ' << size.Width << ' ' << processor);
                TestConverter converter(processor, 3);
                // Only the 160 wide frame is stored top down, so both row orders get covered.
                check(converter, FrameLayout{format, size.Width, size.Height, size.Width == 160});
                // MMX registers overlap the x87 ones, so a kernel that leaves without clearing the
                // MMX state would spoil later floating point work.
                ASSERT_TRUE(FpuIsUsable());
            }
        }
    }
}

TEST(MovesOnThePool, CropKeepsTheWindow) {
    ForEveryWay([](TestConverter& converter, const FrameLayout& layout) {
        const TestFrame frame = TestFrame::Noise(layout);
        converter.Bind(frame.View());
        converter.SetCrop(layout.Extent(), {32, 2, 0, 8});
        converter.ApplyCrop();
        EXPECT_EQ(converter.Frame().Extent(), (Size{layout.Width - 32, layout.Height - 10}));
        EXPECT_TRUE(ShowsPartOf(converter.Frame(), frame.View(), 32, 2));
    });
}

TEST(MovesOnThePool, FlipReversesEveryPlane) {
    ForEveryWay([](TestConverter& converter, FrameLayout layout) {
        // An odd row count leaves a middle row that must stay in place. 4:2:0 formats keep their
        // even height, since two rows share one chroma row.
        layout.Height += Is420(layout.Format) ? 0 : 1;
        TestFrame frame = TestFrame::Noise(layout);
        converter.Bind(frame.View());
        converter.FlipVertical();
        // The same noise bytes read in the opposite row order are the upside-down picture, which
        // is what the flipped frame must show in its own order.
        layout.TopDown = !layout.TopDown;
        EXPECT_TRUE(ShowsPartOf(frame.View(), TestFrame::Noise(layout).View(), 0, 0));
    });
}

TEST(MovesOnThePool, CopyRectKeepsThePictureUpright) {
    ForEveryWay([](TestConverter& converter, const FrameLayout& layout) {
        const TestFrame frame = TestFrame::Noise(layout);
        // The target has the same default row order for every size while the source's order
        // varies, so some copies go between opposite orders.
        TestFrame target({layout.Format, layout.Width - 6, layout.Height - 4});
        converter.Bind(frame.View());
        // The far edges lie well outside both frames, so the copy relies on being clipped to them.
        converter.CopyRectFromImage({6, 4, 999, 999}, target.View(), {0, 0, 999, 999});
        EXPECT_TRUE(ShowsPartOf(target.View(), frame.View(), 6, 4));
    });
}

// Rows without a gap between them go in one run, which must take row i to row i in either order and leave the
// padding of rows that have a gap.
TEST(Copies, KeepEveryRowInItsPlaceWhetherOrNotTheRowsJoin) {
    using Copy = void (*)(ConstFrameView, FrameView);
    const Copy copies[] = {[](ConstFrameView from, FrameView to) { CopyPixels(from, to); }, CopyPacked,
                           CopyPackedSSE2};
    // YV12 rows of 64 bytes join without a gap. Ten RGB24 pixels take 30 bytes, padded to 32 in
    // the second layout and joined in the third.
    const FrameLayout layouts[] = {{YV12, 64, 6, false}, {RGB24, 10, 5, false}, {RGB24, 10, 5, false, false}};
    for (const FrameLayout& layout : layouts) {
        const TestFrame source = TestFrame::Noise(layout);
        for (const auto& [sourceTopDown, targetTopDown] :
             {std::pair{false, false}, {true, true}, {true, false}}) {
            // This moves no bytes: the view shows the same picture with its rows counted from the
            // other end.
            const ConstFrameView from = source.View().InRowOrder(sourceTopDown);
            TestFrame expected(layout);
            const FrameView wanted = expected.View().InRowOrder(targetTopDown);
            // The reference is built row by row and copies RowBytes only, so its padding keeps
            // what a new TestFrame holds. Comparing whole buffers below then also catches a copy
            // that writes into the gap.
            for (int index = 0; index < from.PlaneCount(); ++index) {
                for (int y = 0; y < from.Plane(index).Rows; ++y)
                    std::memcpy(wanted.Plane(index).Row(y), from.Plane(index).Row(y),
                                from.Plane(index).RowBytes);
            }
            for (const Copy copy : copies) {
                TestFrame target(layout);
                copy(from, target.View().InRowOrder(targetTopDown));
                EXPECT_TRUE(std::ranges::equal(target.Bytes(), expected.Bytes()))
                    << Describe(layout.Format).Name << ' ' << layout.PaddedRows << sourceTopDown
                    << targetTopDown;
            }
            ASSERT_TRUE(FpuIsUsable());
        }
    }
}

TEST(CopyRect, ClipsAndMovesOntoChromaSamples) {
    struct Case {
        FormatCode Format;
        Rect Source, Copied;
    };
    // The target rectangle is 50 wide, so the first case is cut from 100 columns to 50. Edges
    // round down to even where chroma is shared: 11 to 10 across in YUY2, 87 to 86 down in NV12. A
    // source that starts left of the frame, or beyond its 120 columns, copies nothing.
    const Case cases[] = {
        {RGB24, {10, 5, 110, 85}, {10, 5, 60, 85}},
        {YUY2, {11, 5, 20, 9}, {10, 5, 20, 9}},
        {YV12, {0, 7, 9, 88}, {0, 6, 8, 88}},
        {NV12, {0, 6, 8, 87}, {0, 6, 8, 86}},
        {RGB8, {-1, 0, 8, 8}, {}},
        {RGB8, {121, 0, 130, 8}, {}},
    };
    for (const Case& c : cases) {
        const TestFrame frame = TestFrame::Noise({c.Format, 120, 100});
        TestFrame target(frame.Layout()), expected(frame.Layout());
        TRGBColorSpace converter;
        converter.Bind(frame.View());
        converter.CopyRectFromImage(c.Source, target.View(), {0, 0, 50, 200});
        CopyPixels(frame.View().Window(c.Copied), expected.View().Window(Rect::Of(c.Copied.Extent())));
        // The whole frames are compared, so pixels outside the copied rectangle must be unchanged
        // too.
        EXPECT_TRUE(SamePixels(target.View(), expected.View()));
    }
}

}  // namespace
}  // namespace framclip::test
