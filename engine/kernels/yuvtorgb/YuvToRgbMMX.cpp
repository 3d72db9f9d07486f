/*
 * Instantiates the two-pass vector conversion with eight-byte vectors for each pairing of five
 * source layouts and four RGB formats. Each kernel works on blocks eight pixels wide and clears
 * the MMX state after its last row.
 */
#include "engine/kernels/simd/Mmx.h"
#include "engine/kernels/yuvtorgb/YuvToRgb.h"
#include "engine/kernels/yuvtorgb/YuvToRgbVector.h"

namespace framclip {

// These constants get external linkage from the extern declarations in YuvToRgb.h; a const without
// one would be local to its file.
const Kernel UYVYToRGB555MMX = YuvToRgb<Mmx, Uyvy, Rgb555>;
const Kernel UYVYToRGB565MMX = YuvToRgb<Mmx, Uyvy, Rgb565>;
// The Rgb24 Store is constrained to eight-byte vectors, which Mmx meets and Sse2 does not.
const Kernel UYVYToRGB24MMX = YuvToRgb<Mmx, Uyvy, Rgb24>;
const Kernel UYVYToRGB32MMX = YuvToRgb<Mmx, Uyvy, Rgb32>;

const Kernel YUY2ToRGB555MMX = YuvToRgb<Mmx, Yuy2, Rgb555>;
const Kernel YUY2ToRGB565MMX = YuvToRgb<Mmx, Yuy2, Rgb565>;
const Kernel YUY2ToRGB24MMX = YuvToRgb<Mmx, Yuy2, Rgb24>;
const Kernel YUY2ToRGB32MMX = YuvToRgb<Mmx, Yuy2, Rgb32>;

const Kernel YVYUToRGB555MMX = YuvToRgb<Mmx, Yvyu, Rgb555>;
const Kernel YVYUToRGB565MMX = YuvToRgb<Mmx, Yvyu, Rgb565>;
const Kernel YVYUToRGB24MMX = YuvToRgb<Mmx, Yvyu, Rgb24>;
const Kernel YVYUToRGB32MMX = YuvToRgb<Mmx, Yvyu, Rgb32>;

const Kernel PlanarToRGB555MMX = YuvToRgb<Mmx, Planar, Rgb555>;
const Kernel PlanarToRGB565MMX = YuvToRgb<Mmx, Planar, Rgb565>;
const Kernel PlanarToRGB24MMX = YuvToRgb<Mmx, Planar, Rgb24>;
const Kernel YV12ToRGB32MMX = YuvToRgb<Mmx, Planar, Rgb32>;
const Kernel I420ToRGB32MMX = YuvToRgb<Mmx, Planar, Rgb32>;

const Kernel NV12ToRGB555MMX = YuvToRgb<Mmx, Nv12, Rgb555>;
const Kernel NV12ToRGB565MMX = YuvToRgb<Mmx, Nv12, Rgb565>;
const Kernel NV12ToRGB24MMX = YuvToRgb<Mmx, Nv12, Rgb24>;
const Kernel NV12ToRGB32MMX = YuvToRgb<Mmx, Nv12, Rgb32>;

}  // namespace framclip
