#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Modes.h"

namespace framclip {

struct ResizeSettings {
    ResizeMethod Method = ResizeMethod::None;
    // 1 to 8: the GDI+ interpolation modes Default to HighQualityBicubic. With 0, GDI+ resizes nothing.
    int GDIPlusResizeType = 1;
    int ZoomFactor = 2;
    // Whether the fourth byte of a 32-bit pixel matters. Some methods resize it either way.
    bool ResizeAlpha = false;
    Rect SourceRect;
    Rect DestRect;
};

}  // namespace framclip
