/*
 * MMX conversions from 16-, 24- and 32-bit RGB to YUV, built from RgbToYuvBlock on the Mmx policy.
 * A step turns 8 pixels of each row into luma bytes and U, V pairs, in two halves of 4 pixels, and
 * then hands them to the store of the target layout. First and Mean select the chroma rule at
 * compile time, so neither pays for a branch per pixel.
 */
#include "engine/kernels/rgbtoyuv/RgbToYuv.h"
#include "engine/kernels/rgbtoyuv/RgbToYuvVector.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {

// 16-bit pixels are split into one vector of words per channel, then paired up again as blue with
// red for the multiply-add.
const Kernel RGB555ToUYVYMMX = RgbToYuv<Mmx, Rgb555, Uyvy, First>;
// Two neighbours are added before weighting. With 15 bits of fraction in the weights, the high
// word of that sum is already their mean.
const Kernel RGB555ToUYVYHQMMX = RgbToYuv<Mmx, Rgb555, Uyvy, Mean>;
const Kernel RGB555ToYUY2MMX = RgbToYuv<Mmx, Rgb555, Yuy2, First>;
const Kernel RGB555ToYUY2HQMMX = RgbToYuv<Mmx, Rgb555, Yuy2, Mean>;
const Kernel RGB555ToYVYUMMX = RgbToYuv<Mmx, Rgb555, Yvyu, First>;
const Kernel RGB555ToYVYUHQMMX = RgbToYuv<Mmx, Rgb555, Yvyu, Mean>;
const Kernel RGB555ToPlanarMMX = RgbToYuv<Mmx, Rgb555, Planar, First>;
const Kernel RGB555ToPlanarHQMMX = RgbToYuv<Mmx, Rgb555, Planar, Mean>;
// Chroma is worked out for both rows, but First stores that of the upper row only.
const Kernel RGB555ToNV12MMX = RgbToYuv<Mmx, Rgb555, Nv12, First>;
const Kernel RGB555ToNV12HQMMX = RgbToYuv<Mmx, Rgb555, Nv12, Mean>;

const Kernel RGB565ToUYVYMMX = RgbToYuv<Mmx, Rgb565, Uyvy, First>;
const Kernel RGB565ToUYVYHQMMX = RgbToYuv<Mmx, Rgb565, Uyvy, Mean>;
const Kernel RGB565ToYUY2MMX = RgbToYuv<Mmx, Rgb565, Yuy2, First>;
const Kernel RGB565ToYUY2HQMMX = RgbToYuv<Mmx, Rgb565, Yuy2, Mean>;
const Kernel RGB565ToYVYUMMX = RgbToYuv<Mmx, Rgb565, Yvyu, First>;
const Kernel RGB565ToYVYUHQMMX = RgbToYuv<Mmx, Rgb565, Yvyu, Mean>;
const Kernel RGB565ToPlanarMMX = RgbToYuv<Mmx, Rgb565, Planar, First>;
const Kernel RGB565ToPlanarHQMMX = RgbToYuv<Mmx, Rgb565, Planar, Mean>;
const Kernel RGB565ToNV12MMX = RgbToYuv<Mmx, Rgb565, Nv12, First>;
const Kernel RGB565ToNV12HQMMX = RgbToYuv<Mmx, Rgb565, Nv12, Mean>;

// Four RGB24 pixels take 12 bytes, so the right half of a step begins 12 bytes after the left.
const Kernel RGB24ToUYVYMMX = RgbToYuv<Mmx, Rgb24, Uyvy, First>;
const Kernel RGB24ToUYVYHQMMX = RgbToYuv<Mmx, Rgb24, Uyvy, Mean>;
const Kernel RGB24ToYUY2MMX = RgbToYuv<Mmx, Rgb24, Yuy2, First>;
const Kernel RGB24ToYUY2HQMMX = RgbToYuv<Mmx, Rgb24, Yuy2, Mean>;
const Kernel RGB24ToYVYUMMX = RgbToYuv<Mmx, Rgb24, Yvyu, First>;
const Kernel RGB24ToYVYUHQMMX = RgbToYuv<Mmx, Rgb24, Yvyu, Mean>;
const Kernel RGB24ToPlanarMMX = RgbToYuv<Mmx, Rgb24, Planar, First>;
const Kernel RGB24ToPlanarHQMMX = RgbToYuv<Mmx, Rgb24, Planar, Mean>;
const Kernel RGB24ToNV12MMX = RgbToYuv<Mmx, Rgb24, Nv12, First>;
const Kernel RGB24ToNV12HQMMX = RgbToYuv<Mmx, Rgb24, Nv12, Mean>;

// The fourth byte of a pixel lands above green, where the weight is 0, and so has no effect.
const Kernel RGB32ToUYVYMMX = RgbToYuv<Mmx, Rgb32, Uyvy, First>;
const Kernel RGB32ToUYVYHQMMX = RgbToYuv<Mmx, Rgb32, Uyvy, Mean>;
const Kernel RGB32ToYUY2MMX = RgbToYuv<Mmx, Rgb32, Yuy2, First>;
const Kernel RGB32ToYUY2HQMMX = RgbToYuv<Mmx, Rgb32, Yuy2, Mean>;
const Kernel RGB32ToYVYUMMX = RgbToYuv<Mmx, Rgb32, Yvyu, First>;
const Kernel RGB32ToYVYUHQMMX = RgbToYuv<Mmx, Rgb32, Yvyu, Mean>;
const Kernel RGB32ToYV12MMX = RgbToYuv<Mmx, Rgb32, Planar, First>;
const Kernel RGB32ToYV12HQMMX = RgbToYuv<Mmx, Rgb32, Planar, Mean>;
const Kernel RGB32ToI420MMX = RgbToYuv<Mmx, Rgb32, Planar, First>;
const Kernel RGB32ToI420HQMMX = RgbToYuv<Mmx, Rgb32, Planar, Mean>;
const Kernel RGB32ToNV12MMX = RgbToYuv<Mmx, Rgb32, Nv12, First>;
const Kernel RGB32ToNV12HQMMX = RgbToYuv<Mmx, Rgb32, Nv12, Mean>;

}  // namespace framclip
