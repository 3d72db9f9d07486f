// What a caller says to have a picture turned.
#pragma once

#include "engine/imageops/ColorValue.h"
#include "engine/imageops/rotation/RotationGeometry.h"

namespace framclip {

enum class RotationMethod : std::uint8_t {
    Nearest,
    Bilinear,
    // The rest draw on bitmaps only. The GDI+ methods are in the order of its interpolation modes.
    GDIPlusDefault,
    GDIPlusLowQuality,
    GDIPlusHighQuality,
    GDIPlusBilinear,
    GDIPlusBicubic,
    GDIPlusNearestNeighbor,
    GDIPlusHighQualityBilinear,
    GDIPlusHighQualityBicubic,
    PlgBlt,
};

struct Rotation {
    Turn Angle;
    RotationMethod Method = RotationMethod::Bilinear;
    // For the pixels that the source does not cover. With clNone the software methods paint them black
    // and the others leave them alone. For RGB8 see RotationCall.
    ColorValue Background = 0;
    // A bitmap of this size, either way round, takes the plain three-channel bilinear member.
    Size PlainRotationSize{};
};

}  // namespace framclip
