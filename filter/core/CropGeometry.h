// From the shape of the input picture to the size of the output: pure arithmetic, done once per connection.
#pragma once

#include <optional>

#include "filter/core/Settings.h"
#include "filter/core/VideoFormat.h"

namespace framclip {

struct Display {
    Size Monitor;      // In pixels.
    Size DotsPerInch;  // Each at least 1.
};

struct Crop {
    Margins Cut;
    Size Cropped;  // What the margins leave, less what aligning it to OutputBlock has cost.
    bool Made = false;
};

// The stages of a picture, in order.
struct CropGeometry {
    PictureShape Source;
    Size Work;  // The part of the source that is used, from its top left.
    bool PARResizeActive = false;
    Size PAR;  // With square pixels. The margins refer to this size.
    Margins Cut;
    Size Cropped;
    bool ScreenResizeActive = false;
    PictureShape Output;
};

// The picture's size once its pixels are square on this display.
Size ComputeDisplaySize(const PictureShape& picture, const FramclipperSettings& settings, Size dotsPerInch);

// `letterbox` says that the picture may be 16:9 film between black bars.
Crop ComputeCrop(Size picture, bool letterbox, const FramclipperSettings& settings, Size monitor);

// Nothing when a stage would be too large to work on, or the output smaller than OutputBlock.
std::optional<CropGeometry> ComputeGeometry(const PictureShape& picture, const FramclipperSettings& settings,
                                            const Display& display, bool dvdSource);

}  // namespace framclip
