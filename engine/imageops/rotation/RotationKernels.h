// The software members of the rotation. Each fills a band of the target's rows and may read all of the
// source.
#pragma once

#include "engine/base/Execution.h"
#include "engine/imageops/rotation/RotationGeometry.h"

namespace framclip {

class TOctreePalette;

struct RotationCall {
    ConstFrameView Source;
    FrameView Target;  // In the source's format, and apart from it.
    Turn Angle;
    // A pixel word for RGB555 and RGB565, the YUV colour for YUV, else the quad. RGB8 takes the quad's
    // blue byte as an index, except where the bilinear member has nothing to blend and looks it up.
    std::uint32_t Background = 0;
    const TOctreePalette* PaletteStore = nullptr;  // Holds the source's palette, for bilinear RGB8.
};

// For 4:2:0 the band starts on an even row.
using RotationKernel = void (*)(const RotationCall& call, Band band);

extern const RotationKernel RotateRGB8, RotateRGB16, RotateRGB24, RotateRGB32;
extern const RotationKernel RotateUYVY, RotateYUY2, RotateYVYU, RotatePlanar, RotateNV12;

extern const RotationKernel RotateRGB8Bilinear, RotateRGB555Bilinear, RotateRGB565Bilinear,
    RotateRGB24Bilinear;
// Writes the fourth byte as 0; the other three 32-bit members blend it.
extern const RotationKernel RotateRGB32Bilinear;
extern const RotationKernel RotateARGB32Bilinear, RotateRGB32BilinearSSE2;
// Its weights have 15 bits, so a result may be one lower.
extern const RotationKernel RotateRGB32BilinearMMX;
extern const RotationKernel RotateUYVYBilinear, RotateYUY2Bilinear, RotateYVYUBilinear, RotatePlanarBilinear,
    RotateNV12Bilinear;

}  // namespace framclip
