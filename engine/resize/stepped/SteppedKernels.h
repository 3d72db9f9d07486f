// The kernels of Fast, FastBilinear and integer zoom, and which of them a job gets.
#pragma once

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"
#include "engine/base/Modes.h"

namespace framclip {

class TOctreePalette;

struct SteppedJob {
    ConstFrameView Source;
    FrameView Target;  // For zoom, only what the zoomed source covers.
    QualityLevel Quality = QualityLevel::High;
    int ZoomFactor = 1;
    const TOctreePalette* Store = nullptr;
};

// Writes the target's rows from `first` up to `end`. For 4:2:0 `first` is even, and the chroma is left
// alone when the source, being one row high, has none.
using SteppedKernel = void (*)(const SteppedJob& job, int first, int end);

extern const SteppedKernel FastRGB8, FastRGB16, FastRGB24, FastRGB32;
extern const SteppedKernel FastUYVY, FastYUY2, FastYVYU, FastPlanar, FastNV12;
extern const SteppedKernel FastRGB32MMXHQ, FastRGB32MMXOdd;
// For even widths. Every second pixel is the right neighbour of the one before it, which saves a load.
extern const SteppedKernel FastRGB32MMX;

extern const SteppedKernel FastBilinearRGB8, FastBilinearRGB555, FastBilinearRGB565, FastBilinearRGB24,
    FastBilinearRGB32;
extern const SteppedKernel FastBilinearUYVY, FastBilinearYUY2, FastBilinearYVYU, FastBilinearPlanar,
    FastBilinearNV12;
// These two agree with each other, and weigh with 8 fraction bits where the plain members have 16.
extern const SteppedKernel FastBilinearRGB32MMX, FastBilinearRGB32SSE2;

extern const SteppedKernel ZoomRGB8, ZoomRGB16, ZoomRGB24, ZoomRGB32;
extern const SteppedKernel ZoomUYVY, ZoomYUY2, ZoomYVYU, ZoomPlanar, ZoomNV12;

// `method` is Fast, FastBilinear or IntegerZoom.
const SteppedKernel& SelectSteppedKernel(ResizeMethod method, const SteppedJob& job, InstructionSets sets);

}  // namespace framclip
