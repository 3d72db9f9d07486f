// Kernels that dither a 32-bit frame down to RGB555 or RGB565.
#pragma once

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"
#include "engine/base/Modes.h"

namespace framclip {

// Like a Kernel, but it may leave dithered values in the source. Any size will do. The pattern starts
// afresh in each call, so the result of a pooled job depends on its bands.
using DitherKernel = void (*)(FrameView source, FrameView target);

// The plain members lay the matrix down from the first row and leave the source alone; the MMX members
// start at the last row.
extern const DitherKernel RGB32ToRGB555Ordered4x4, RGB32ToRGB555Ordered4x4MMX;
extern const DitherKernel RGB32ToRGB565Ordered4x4, RGB32ToRGB565Ordered4x4MMX;
extern const DitherKernel RGB32ToRGB555Ordered8x8, RGB32ToRGB555Ordered8x8MMX;
extern const DitherKernel RGB32ToRGB565Ordered8x8, RGB32ToRGB565Ordered8x8MMX;

// Floyd-Steinberg. The plain members round a share to nearest; the MMX members round it down.
extern const DitherKernel RGB32ToRGB555FSHQ, RGB32ToRGB555FSHQMMX;
extern const DitherKernel RGB32ToRGB565FSHQ, RGB32ToRGB565FSHQMMX;
// A coarser diffusion to three neighbours, the same in both tiers.
extern const DitherKernel RGB32ToRGB555FS, RGB32ToRGB555FSMMX;
extern const DitherKernel RGB32ToRGB565FS, RGB32ToRGB565FSMMX;

struct DitherOptions {
    DitheringType Type = DitheringType::None;
    OrderedDitherMatrix Matrix = OrderedDitherMatrix::Bayer4x4;
    QualityLevel Quality = QualityLevel::High;
};

// Null when there is nothing to dither: the target is another format, or the type names no method.
// `mmxFits` is whether the call passes the test of the conversion's undithered MMX member.
const DitherKernel* SelectDitherKernel(FormatCode target, const DitherOptions& options, InstructionSets sets,
                                       bool mmxFits);

}  // namespace framclip
