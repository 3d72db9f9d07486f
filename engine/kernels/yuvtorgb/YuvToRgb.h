// From YUV to RGB. Pixels take the chroma that they share as it is, and alpha is 255. The plain members
// round every term. The vector members round down, so their white is 254, and count luma below 16 as 16.
#pragma once

#include "engine/kernels/Kernel.h"

namespace framclip {

extern const Kernel UYVYToRGB555, UYVYToRGB555MMX;
extern const Kernel UYVYToRGB565, UYVYToRGB565MMX;
extern const Kernel UYVYToRGB24, UYVYToRGB24MMX;
extern const Kernel UYVYToRGB32, UYVYToRGB32MMX, UYVYToRGB32SSE2;

extern const Kernel YUY2ToRGB555, YUY2ToRGB555MMX;
extern const Kernel YUY2ToRGB565, YUY2ToRGB565MMX;
extern const Kernel YUY2ToRGB24, YUY2ToRGB24MMX;
extern const Kernel YUY2ToRGB32, YUY2ToRGB32MMX, YUY2ToRGB32SSE2;

extern const Kernel YVYUToRGB555, YVYUToRGB555MMX;
extern const Kernel YVYUToRGB565, YVYUToRGB565MMX;
extern const Kernel YVYUToRGB24, YVYUToRGB24MMX;
extern const Kernel YVYUToRGB32, YVYUToRGB32MMX, YVYUToRGB32SSE2;

extern const Kernel PlanarToRGB555, PlanarToRGB555MMX;
extern const Kernel PlanarToRGB565, PlanarToRGB565MMX;
extern const Kernel PlanarToRGB24, PlanarToRGB24MMX;
extern const Kernel YV12ToRGB32, YV12ToRGB32MMX, YV12ToRGB32SSE2;
extern const Kernel I420ToRGB32, I420ToRGB32MMX, I420ToRGB32SSE2;

extern const Kernel NV12ToRGB555, NV12ToRGB555MMX;
extern const Kernel NV12ToRGB565, NV12ToRGB565MMX;
extern const Kernel NV12ToRGB24, NV12ToRGB24MMX;
extern const Kernel NV12ToRGB32, NV12ToRGB32MMX, NV12ToRGB32SSE2;

}  // namespace framclip
