/*
 * Compares subtitle positions worked out by hand with those that the placement functions give
 * after margins are cut from the picture. Cutting builds a geometry from a source size, margins
 * and the size that is left, and the settings hold the usual position. The FFDShow results are
 * lists of parameters, compared in order, while the VobSub results are coordinates that can be
 * absent.
 */
#include <climits>

#include <gtest/gtest.h>

#include "filter/core/SubtitlePlacement.h"

namespace framclip::test {
namespace {

using enum FFDShowParameter;
using Puts = std::vector<FFDShowPut>;

CropGeometry Cutting(Size source, Margins cut, Size cropped) {
    CropGeometry geometry;
    geometry.Source.Extent = source;
    geometry.Cut = cut;
    geometry.Cropped = cropped;
    return geometry;
}

TEST(SubtitlePlacement, TextMovesAwayFromTheNearerCut) {
    const CropGeometry geometry = Cutting({720, 576}, {0, 88, 0, 88}, {720, 400});
    // 488 / 576 of 90 is 76.25, and the 88 rows are 15.3 %.
    for (const auto& [usual, moved] :
         {std::pair{95, 76}, {51, 43}, {50, 66}, {10, 26}, {INT_MIN, INT_MIN + 16}}) {
        // A place of 50 still counts as the upper half and moves down, while 51 moves up.
        FramclipperSettings settings;
        settings.Subtitles.SubPosY = settings.Subtitles.YPerc = usual;
        EXPECT_EQ(PlaceFFDShowSubtitles(geometry, settings), (Puts{{Border, 20}, {PositionY, moved}}));
        EXPECT_EQ(PlaceVobSubSubtitles(geometry, settings).Y, moved);
    }
    FramclipperSettings settings;
    settings.Subtitles.YPerc = 50;
    // 40 of 400 rows are 10 %, and 50 moves to 61. With the 320 rows on the next line it ends at
    // 101, not beyond 50 + 80.
    EXPECT_EQ(PlaceVobSubSubtitles(Cutting({720, 400}, {0, 40, 0, 0}, {720, 360}), settings).Y, 61);
    EXPECT_EQ(PlaceVobSubSubtitles(Cutting({720, 400}, {0, 320, 0, 0}, {720, 80}), settings).Y, 101);
}

TEST(SubtitlePlacement, TextFollowsAnUnevenCutAndShrinks) {
    // 1128 is 1024 + (204 - 100) and 920 is 1024 - (204 - 100), so 1000 * 1024 / 1128 gives 908.
    const struct {
        int Left, Right, FFDShow, VobSub;
    } cases[] = {
        {152, 152, 1000, 1000},
        {0, 0, 1000, 1000},
        {100, 204, 903, 908},    // 1031 / 1142 and 1024 / 1128
        {204, 100, 1090, 1113},  // 1010 / 927 and 1024 / 920
    };
    FramclipperSettings settings;
    settings.Subtitles.SubPosX = settings.Subtitles.XPerc = 1000;
    for (const auto& [left, right, ffdshow, vobSub] : cases) {
        const CropGeometry geometry = Cutting({1024, 576}, {left, 0, right, 0}, {720, 576});
        EXPECT_EQ(PlaceFFDShowSubtitles(geometry, settings),
                  (Puts{{Border, 20}, {PositionX, ffdshow}, {FontSize, 26}}));
        EXPECT_EQ(PlaceVobSubSubtitles(geometry, settings).X, vobSub);
    }
}

TEST(SubtitlePlacement, WhatCannotBeWorkedOutIsLeftOut) {
    // The margins are those of a picture that was widened first, so the left one can equal the source's
    // width.
    const CropGeometry geometry = Cutting({720, 576}, {720, 0, 0, 0}, {304, 576});
    FramclipperSettings settings;
    EXPECT_EQ(PlaceFFDShowSubtitles(geometry, settings), (Puts{{Border, 20}, {FontSize, 16}}));
    EXPECT_EQ(PlaceVobSubSubtitles(geometry, settings).X, std::nullopt);

    // The huge factor and a position that would move past INT_MAX leave no values that fit, so
    // both are omitted.
    settings.SubtitleMultiplyer = 1e300;
    settings.Subtitles.SubPosX = INT_MAX;
    EXPECT_EQ(PlaceFFDShowSubtitles(Cutting({1024, 576}, {204, 0, 100, 0}, {720, 576}), settings),
              (Puts{{Border, 20}}));
}

}  // namespace
}  // namespace framclip::test
