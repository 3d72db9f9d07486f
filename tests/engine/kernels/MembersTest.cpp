// Every member of the conversion table against the reference, also at sizes that it is never chosen for.
#include <set>

#include <gtest/gtest.h>

#include "engine/ConversionTable.h"
#include "tests/engine/kernels/Reference.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// Runs one member over whole frames and then between windows. The ASSERT macros return from this
// function only, so after a failure the caller goes on with the next member.
void CheckMember(Kernel member, FormatCode from, FormatCode to, Arithmetic arithmetic) {
    // Whole blocks that end with the memory; then less than a block, odd sizes and more than one tile.
    for (Size size : {Size{48, 4}, Size{304, 2}, Size{1, 1}, Size{4, 2}, Size{20, 2}, Size{35, 3},
                      Size{3, 37}, Size{0, 2}, Size{16, 0}}) {
        // The width doubles as the seed, which makes the noise repeatable.
        const TestFrame source = TestFrame::Noise({from, size.Width, size.Height}, size.Width, 1);
        // The fill makes a pixel that the member skipped stand out, and the start 3 bytes off
        // makes sure that no member relies on alignment for correct output.
        TestFrame target({to, size.Width, size.Height}, 0xCD, 3);
        member(source.View(), target.View());
        // MMX registers share their state with the x87 unit, so a member that ends without
        // clearing it would spoil later floating-point code, including the reference itself.
        ASSERT_TRUE(FpuIsUsable());
        ASSERT_TRUE(IsConversionOf(target.View(), source.View(), arithmetic));
    }

    // Between windows, one of them upside down. No byte around the target may change.
    const Rect window{2, 2, 24, 6};
    // The frames differ in width and height, so a member that mixes up the two strides fails. The
    // numbers of the window are even, so its edges cut no 2 x 2 chroma cell.
    const TestFrame source = TestFrame::Noise({from, 30, 8});
    TestFrame target({to, 28, 10}), untouched(target.Layout());
    const FrameView inside = target.View().Window(window).InRowOrder(true);
    member(source.View().Window(window), inside);
    ASSERT_TRUE(IsConversionOf(inside, source.View().Window(window), arithmetic));
    // Pasting the converted pixels into a fresh frame with the same fill leaves bytes outside the
    // window as the only possible difference in the comparison that follows.
    CopyPixels(untouched.View().Window(window), inside);
    ASSERT_TRUE(std::ranges::equal(target.Bytes(), untouched.Bytes()));
}

TEST(Members, WriteTheBytesOfTheirFamily) {
    // One member may serve several format pairs, and a pair may turn up under several jobs and
    // qualities. The set has each combination checked once, with the quality under which it is
    // first met.
    std::set<std::tuple<const Kernel*, FormatCode, FormatCode>> checked;
    for (TCSCJobKind job : {TCSCJobKind::Convert, TCSCJobKind::ToRGB32, TCSCJobKind::FromRGB32}) {
        for (QualityLevel quality : {QualityLevel::Fast, QualityLevel::High}) {
            for (FormatCode from : AllFormats) {
                for (FormatCode to : AllFormats) {
                    const ConversionCell* const cell = FindCell(job, from, to, quality);
                    if (!cell)
                        continue;
                    for (const Kernel* member : {cell->PlainMember, cell->MmxMember, cell->Sse2Member}) {
                        // The null test comes first, so an empty tier never enters the set. A tier
                        // that holds the plain member again is held to plain arithmetic, because
                        // the pointers are compared and not the slots.
                        if (member && checked.emplace(member, from, to).second)
                            CheckMember(*member, from, to, {member != cell->PlainMember, quality});
                    }
                }
            }
        }
    }
    // Without this, a table in which no cell is found would pass, since the loops would check
    // nothing.
    EXPECT_FALSE(checked.empty());
}

// Worked by hand, so that the reference is not the only witness.
TEST(Members, DifferBetweenTiersAsPromised) {
    using Bytes = std::vector<std::uint8_t>;
    using enum QualityLevel;
    struct Case {
        FormatCode From, To;
        Size Extent;
        QualityLevel Quality;
        Bytes Source, Plain, Vector;
    };
    const Bytes redBlue{0, 0, 255, 0, 255, 0, 0, 0};
    const Bytes overBlackWhite{0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    // In the first row the plain member takes its chroma from the right pixel, blue, and gives U
    // 240 and V 110. The vector member takes the left one, red: 128 + (255 * -4857 >> 15) = 90 and
    // 128 + (255 * 14392 >> 15) = 239.
    const Case cases[] = {
        {RGB32, UYVY, {2, 1}, Fast, redBlue, {240, 81, 110, 41}, {90, 81, 239, 40}},
        {RGB32, YVYU, {2, 1}, High, redBlue, {81, 175, 41, 165}, {81, 174, 40, 165}},
        {RGB565, YUY2, {2, 1}, High, {255, 255, 255, 255}, {231, 127, 231, 126}, {234, 128, 234, 128}},
        {RGB32,
         NV12,
         {2, 2},
         High,
         overBlackWhite,
         {81, 41, 0, 0, 16, 235, 0, 0, 137, 139, 0, 0},
         {81, 40, 0, 0, 16, 234, 0, 0, 146, 151, 0, 0}},
        {UYVY,
         RGB24,
         {2, 1},
         High,
         {128, 235, 128, 16},
         {255, 255, 255, 0, 0, 0, 0, 0},
         {254, 254, 254, 0, 0, 0, 0, 0}},
        {YUY2, RGB32, {1, 1}, High, {0, 255, 0, 255}, {237, 0, 184, 255}, {255, 0, 202, 255}},
    };
    for (const Case& c : cases) {
        const ConversionCell& cell = *FindCell(TCSCJobKind::Convert, c.From, c.To, c.Quality);
        const auto converted = [&](const Kernel* member) {
            const FrameLayout from{c.From, c.Extent.Width, c.Extent.Height},
                to{c.To, from.Width, from.Height};
            // The vector starts as zeros, so the padding at the end of a row compares as the zeros
            // in the expected bytes.
            Bytes target(to.ImageSize());
            (*member)(from.View(c.Source.data()), to.View(target.data()));
            return target;
        };
        EXPECT_EQ(converted(cell.PlainMember), c.Plain);
        EXPECT_EQ(converted(cell.MmxMember), c.Vector);
    }
}

}  // namespace
}  // namespace framclip::test
