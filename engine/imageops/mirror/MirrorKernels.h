// Kernels that reverse every row of a view in place. All members of a format write the same bytes.
// A vector member needs rows of an even number of whole vectors in every plane.
#pragma once

#include "engine/base/Frame.h"

namespace framclip {

using MirrorKernel = void (*)(FrameView frame);

extern const MirrorKernel MirrorRGB32, MirrorRGB32MMX, MirrorRGB32SSE2;
extern const MirrorKernel MirrorRGB24;
extern const MirrorKernel MirrorRGB16, MirrorRGB16MMX, MirrorRGB16SSE2;
extern const MirrorKernel MirrorRGB8, MirrorRGB8MMX, MirrorRGB8SSE2;
extern const MirrorKernel MirrorUYVY, MirrorUYVYMMX, MirrorUYVYSSE2;
extern const MirrorKernel MirrorYUY2, MirrorYUY2MMX, MirrorYUY2SSE2;
extern const MirrorKernel MirrorYVYU, MirrorYVYUMMX, MirrorYVYUSSE2;
extern const MirrorKernel MirrorPlanar, MirrorPlanarMMX, MirrorPlanarSSE2;
extern const MirrorKernel MirrorNV12, MirrorNV12MMX, MirrorNV12SSE2;

}  // namespace framclip
