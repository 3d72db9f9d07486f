// Where the subtitle filters must draw for their text to survive the crop. Positions are in percent of the
// picture that they draw on. A value that would divide by zero or not fit 32 bits is left out.
#pragma once

#include <vector>

#include "filter/core/CropGeometry.h"

namespace framclip {

enum class FFDShowParameter : std::uint32_t {
    PositionX = 810,
    PositionY = 811,
    FontSize = 824,
    Border = 855
};

struct FFDShowPut {
    FFDShowParameter Parameter;
    int Value;

    bool operator==(const FFDShowPut&) const = default;
};

// In the order in which they are to be made.
std::vector<FFDShowPut> PlaceFFDShowSubtitles(const CropGeometry& geometry,
                                              const FramclipperSettings& settings);

// Nothing for a direction in which the picture loses nothing.
struct VobSubPlacement {
    std::optional<int> X, Y;
};

VobSubPlacement PlaceVobSubSubtitles(const CropGeometry& geometry, const FramclipperSettings& settings);

}  // namespace framclip
