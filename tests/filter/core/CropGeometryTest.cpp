/*
 * Checks the arithmetic that leads from a picture's size and shape to its cropped output, with
 * plain numbers and no stream. The first tests take the steps one by one: the size with square
 * pixels, then the margins to cut, with or without letterbox bars. The later ones go through
 * ComputeGeometry, which joins the steps, decides which resizing stages run and gives no result
 * for impossible sizes. Expected values are written out by hand, so a change in rounding shows up
 * here as a difference of a few rows or columns.
 */
#include "engine/base/ExtendedPrecision.h"
#include "filter/core/CropGeometry.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using S = FramclipperSettings;
using enum PARResizeMode;

constexpr Size Dpi96{96, 96};
// The 16:9 screen against which the geometry tests crop.
constexpr Display FullHD{{1920, 1080}, Dpi96};

// Upscale keeps the rows and widens, 576 × 16 / 9 = 1024; Downscale keeps the columns and lowers,
// 720 × 9 / 16 = 405, which becomes 404. The expected sides are all multiples of four, so 722 ×
// 577 shrinks to 720 × 576 even with no aspect ratio given.
TEST(DisplaySize, MakesThePixelsSquare) {
    const struct {
        PictureShape Picture;
        PARResizeMode Mode;
        Size Dpi, Expected;
    } cases[] = {
        {{{720, 576}, 16, 9}, Upscale, Dpi96, {1024, 576}},
        {{{720, 576}, 16, 9}, Downscale, Dpi96, {720, 404}},
        {{{720, 576}, 4, 3}, Upscale, Dpi96, {768, 576}},
        {{{720, 576}, 4, 3}, Downscale, Dpi96, {720, 540}},
        {{{720, 480}, 4, 3}, Upscale, Dpi96, {720, 540}},
        {{{720, 480}, 4, 3}, Downscale, Dpi96, {640, 480}},
        {{{720, 576}, 16, 9}, Upscale, {120, 96}, {1024, 720}},
        {{{720, 576}, 16, 9}, None, Dpi96, {720, 576}},
        {{{722, 577}, 0, 0}, Downscale, Dpi96, {720, 576}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeDisplaySize(c.Picture, {.PARHandleResize = c.Mode}, c.Dpi), c.Expected);
}

// On 16:9, 720 columns call for 405 rows, rounded down to 400, and the rest is shared out by the
// weights: 176 rows at 1 to 3 make 44 and 132. Weights of zero share evenly. An odd rest of 35
// halves to 17.5, which gives 18 at the top; 33 halves to 16.5 and gives 16. The custom ratio has
// a monitor of 1:1 to show that the monitor does not count there.
TEST(Crop, CutsToTheTargetRatio) {
    const struct {
        const char* Why;
        Size Picture, Monitor;
        S Settings;
        Margins Cut;
        Size Cropped;
    } cases[] = {
        {"4:3 on 16:9", {720, 540}, {1920, 1080}, {}, {0, 70, 0, 70}, {720, 400}},
        {"just past the tolerance", {720, 576}, {1024, 768}, {}, {0, 20, 0, 20}, {720, 536}},
        {"at the tolerance", {720, 576}, {1024, 768}, {.VerticalTolerance = 6}, {}, {720, 576}},
        {"equal ratios",
         {720, 576},
         {1280, 1024},
         {.HorizontalTolerance = -1, .VerticalTolerance = -1},
         {},
         {720, 576}},
        {"16:9 on 5:4", {1024, 576}, {1280, 1024}, {}, {152, 0, 152, 0}, {720, 576}},
        {"custom ratio",
         {1920, 1080},
         {1, 1},
         {.Crop = CropType::CustomRatio},
         {240, 0, 240, 0},
         {1440, 1080}},
        {"weights", {720, 576}, {1920, 1080}, {.BottomWeight = 3}, {0, 44, 0, 132}, {720, 400}},
        {"no weights",
         {720, 540},
         {1920, 1080},
         {.TopWeight = 0, .BottomWeight = 0},
         {0, 70, 0, 70},
         {720, 400}},
        {"a tie goes up to even", {720, 435}, {1920, 1080}, {}, {0, 18, 0, 17}, {720, 400}},
        {"a tie goes down to even", {720, 433}, {1920, 1080}, {}, {0, 16, 0, 17}, {720, 400}},
        {"only sideways",
         {720, 540},
         {1920, 1080},
         {.Directions = CropDirections::LeftAndRight},
         {},
         {720, 540}},
        {"never sideways",
         {1024, 576},
         {1280, 1024},
         {.Directions = CropDirections::TopAndBottom},
         {},
         {1024, 576}},
    };
    for (const auto& c : cases) {
        // False stands for a picture without letterbox bars; the next test passes true.
        const Crop crop = ComputeCrop(c.Picture, false, c.Settings, c.Monitor);
        EXPECT_EQ(crop.Cut, c.Cut) << c.Why;
        EXPECT_EQ(crop.Cropped, c.Cropped) << c.Why;
    }
}

TEST(Crop, CountsTheLetterboxBarsInItsMarginsOnEveryWay) {
    const auto crop = [](Size picture, Size monitor, CropType type = CropType::MonitorRatio) {
        const Crop made = ComputeCrop(picture, true, {.Crop = type, .RemoveBlackBordersY = true}, monitor);
        // Margins are measured from the edge of the whole picture, so together with the cropped
        // rows they must add up to its height.
        EXPECT_EQ(picture.Height - made.Cut.Top - made.Cut.Bottom, made.Cropped.Height);
        return made.Cut;
    };
    // The bars take an eighth of 576 rows, 72, at each end. The 432 rows between them call for 540
    // columns at 5:4, rounded down to 536, so 488 go, 244 on each side.
    EXPECT_EQ(crop({1024, 576}, {1280, 1024}), (Margins{244, 72, 244, 72}));
    EXPECT_EQ(crop({1024, 576}, {1024, 432}), (Margins{0, 72, 0, 72}));
    // Here the screen is wider than the picture between the bars, and the cut of 128 includes the
    // 72 of the bar.
    EXPECT_EQ(crop({1024, 576}, {1024, 320}), (Margins{0, 128, 0, 128}));
    EXPECT_EQ(crop({1024, 573}, {1280, 1024}, CropType::None), (Margins{0, 71, 0, 72}));
    EXPECT_EQ(crop({1024, 570}, {1280, 1024}, CropType::None), (Margins{0, 71, 0, 71}));
}

TEST(CropGeometry, SeesALetterboxOnlyInAnamorphicOrDvdWidescreen) {
    // Cropping is off, so whatever is cut at the top is the bar.
    const auto barRows = [](PictureShape picture, bool dvd) {
        return ComputeGeometry(picture, {.Crop = CropType::None, .RemoveBlackBordersY = true}, FullHD, dvd)
            ->Cut.Top;
    };
    // At 16:9 the picture is shown with 404 rows, an eighth of which is 50.5, so 50 go. At 37:20
    // it has 388 rows and loses 48.
    EXPECT_EQ(barRows({{720, 576}, 16, 9}, false), 50);
    EXPECT_EQ(barRows({{720, 576}, 37, 20}, false), 48);
    EXPECT_EQ(barRows({{720, 576}, 7, 4}, false), 0);
    // These pixels are square already, so the shape alone proves no letterbox; only the DVD flag
    // in the next line does.
    EXPECT_EQ(barRows({{1024, 576}, 16, 9}, false), 0);
    EXPECT_EQ(barRows({{1024, 576}, 16, 9}, true), 72);
}

TEST(CropGeometry, DecidesTheStagesAndTheOutput) {
    const struct {
        PictureShape Picture;
        S Settings;
        bool PAR, Screen;
        PictureShape Output;
    } cases[] = {
        {{{720, 576}, 4, 3}, {}, true, false, {{720, 400}, 720, 400}},
        {{{720, 576}, 16, 9}, {}, true, false, {{720, 400}, 720, 400}},
        {{{852, 480}, 0, 0}, {}, false, false, {{848, 480}, 848, 480}},
        {{{722, 577}, 5, 4}, {.Crop = CropType::None}, false, false, {{720, 576}, 720, 576}},
        {{{720, 404}, 4, 3}, {.PARHandleResize = None}, false, false, {{720, 400}, 4, 3}},
        {{{720, 540}, 0, 0}, {.ResizeToScreen = true}, false, true, {{1920, 1064}, 1920, 1064}},
        {{{800, 600}, 0, 0}, {.ResizeToScreen = true}, false, false, {{800, 448}, 800, 448}},
    };
    for (const auto& c : cases) {
        // The index of the case, which works because c is a reference into the array and not a
        // copy.
        SCOPED_TRACE(&c - cases);
        // Throws where there is no geometry, so that such a case fails instead of reading an empty
        // result.
        const CropGeometry geometry = ComputeGeometry(c.Picture, c.Settings, FullHD, false).value();
        EXPECT_EQ(geometry.PARResizeActive, c.PAR);
        EXPECT_EQ(geometry.ScreenResizeActive, c.Screen);
        EXPECT_EQ(geometry.Output, c.Output);
    }
}

// Both heights would come out at exactly 247.5, so the last bit decides whether 240 or 248 rows are left.
TEST(CropGeometry, RoundsAlikeWhateverPrecisionTheHostHasSet) {
    const auto heightsWith = [](std::uint16_t controlWord) {
        // Declared before the control word changes, so that it is destroyed after both results are
        // computed and the tests that follow do not inherit the lower precision.
        const ExtendedPrecisionScope restoring;
        asm volatile("fldcw %0" : : "m"(controlWord) : "memory");
        const auto rowsLeft = [](int rows) {
            return ComputeGeometry({{440, rows}}, {}, FullHD, false)->Cropped;
        };
        // 440 × 9 / 16 is 247.5 for either height; only the way there differs, and with it the
        // rounding error.
        return std::pair(rowsLeft(270), rowsLeft(280));
    };
    // The words differ only in the x87 precision bits, and leave all exceptions masked.
    constexpr std::uint16_t Bits64 = 0x037F, Bits53 = 0x027F, Bits24 = 0x007F;
    EXPECT_EQ(heightsWith(Bits53), heightsWith(Bits64));
    EXPECT_EQ(heightsWith(Bits24), heightsWith(Bits64));
}

TEST(CropGeometry, RefusesWhatWouldBeTooSmallOrTooLarge) {
    // Seven rows are fewer than the eight that the rounding needs. In the next case 8 columns on
    // 16:9 call for 4.5 rows, again too few.
    EXPECT_FALSE(ComputeGeometry({{12, 7}, 0, 0}, {}, FullHD, false));
    EXPECT_FALSE(ComputeGeometry({{8, 100}, 0, 0}, {}, FullHD, false));
    EXPECT_FALSE(ComputeGeometry({{720, 576}, 10000, 1}, {}, FullHD, false));
    // 576 rows at this ratio would need about 2.5 million million columns, more than an int can
    // hold.
    EXPECT_FALSE(ComputeGeometry({{720, 576}, 0xFFFFFFFF, 1}, {.PARHandleResize = Upscale}, FullHD, false));
    // The quotient would be 1e600, beyond the range of a double.
    EXPECT_FALSE(ComputeGeometry({{720, 576}, 0, 0},
                                 {.Crop = CropType::CustomRatio, .AspectX = 1e300, .AspectY = 1e-300}, FullHD,
                                 false));
}

}  // namespace
}  // namespace framclip::test
