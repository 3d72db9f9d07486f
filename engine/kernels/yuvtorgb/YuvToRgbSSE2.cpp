/*
 * Instantiates the two-pass vector conversion with 16-byte vectors, for 32-bit targets alone. Its
 * blocks are 16 pixels wide, twice those of the MMX kernels.
 */
#include "engine/kernels/simd/Sse2.h"
#include "engine/kernels/yuvtorgb/YuvToRgb.h"
#include "engine/kernels/yuvtorgb/YuvToRgbVector.h"

namespace framclip {

const Kernel UYVYToRGB32SSE2 = YuvToRgb<Sse2, Uyvy, Rgb32>;
const Kernel YUY2ToRGB32SSE2 = YuvToRgb<Sse2, Yuy2, Rgb32>;
const Kernel YVYUToRGB32SSE2 = YuvToRgb<Sse2, Yvyu, Rgb32>;
const Kernel YV12ToRGB32SSE2 = YuvToRgb<Sse2, Planar, Rgb32>;
const Kernel I420ToRGB32SSE2 = YuvToRgb<Sse2, Planar, Rgb32>;
const Kernel NV12ToRGB32SSE2 = YuvToRgb<Sse2, Nv12, Rgb32>;

}  // namespace framclip
