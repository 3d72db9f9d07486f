/*
 * Checks how an order string becomes a list of formats: entries that name a format place it or
 * drop it, and a string that names none leaves AllFormats as it is.
 */
#include "filter/core/FormatOrder.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;

TEST(FormatOrder, PlacesNamedFormatsAndDropsDisabledOnes) {
    EXPECT_EQ(ApplyFormatOrder(DefaultFormatOrder), (std::vector{YV12, UYVY, YUY2, YVYU, ARGB32, RGB32, RGB24,
                                                                 RGB565, RGB555, RGB8, NV12, IYUV, I420}));
    // RGB32 is the one format missing here, dropped by the -5.
    EXPECT_EQ(ApplyFormatOrder("-5;+10"),
              (std::vector{YV12, RGB565, RGB24, RGB8, ARGB32, UYVY, YUY2, YVYU, RGB555, IYUV, I420, NV12}));
    EXPECT_EQ(ApplyFormatOrder(NormalizeFormatOrder("13\r\n12\r\n"))[1], I420);
}

TEST(FormatOrder, IgnoresWhatItCannotPlace) {
    for (const char* order : {"", " 5;+99;x;", ";;;;;;;;;;;;;-5;"})
        EXPECT_TRUE(std::ranges::equal(ApplyFormatOrder(order), AllFormats)) << order;
}

}  // namespace
}  // namespace framclip::test
