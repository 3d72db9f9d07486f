/*
 * SSE2 conversions from RGB to YUV, with the same algorithm as the MMX set but 16 pixels of each
 * row per step. Sums are kept exact in 32-bit lanes and cut down to words once, so the register
 * width does not alter the arithmetic. The templates sit in an unnamed namespace, which keeps
 * these instantiations private to this translation unit.
 */
#include "engine/kernels/rgbtoyuv/RgbToYuv.h"
#include "engine/kernels/rgbtoyuv/RgbToYuvVector.h"
#include "engine/kernels/simd/Sse2.h"

namespace framclip {

// First takes the even pixel of each pair and doubles its weights, so that the result lies in the
// high word just as it does for a sum of two pixels.
const Kernel RGB555ToUYVYSSE2 = RgbToYuv<Sse2, Rgb555, Uyvy, First>;
const Kernel RGB555ToUYVYHQSSE2 = RgbToYuv<Sse2, Rgb555, Uyvy, Mean>;
const Kernel RGB555ToYUY2SSE2 = RgbToYuv<Sse2, Rgb555, Yuy2, First>;
const Kernel RGB555ToYUY2HQSSE2 = RgbToYuv<Sse2, Rgb555, Yuy2, Mean>;
const Kernel RGB555ToYVYUSSE2 = RgbToYuv<Sse2, Rgb555, Yvyu, First>;
const Kernel RGB555ToYVYUHQSSE2 = RgbToYuv<Sse2, Rgb555, Yvyu, Mean>;
const Kernel RGB555ToPlanarSSE2 = RgbToYuv<Sse2, Rgb555, Planar, First>;
// The pair means are rounded down before the rows are averaged: 10, 11 above 11, 11 gives 10 and
// 11, then 10, though the exact mean is 10.75.
const Kernel RGB555ToPlanarHQSSE2 = RgbToYuv<Sse2, Rgb555, Planar, Mean>;
const Kernel RGB555ToNV12SSE2 = RgbToYuv<Sse2, Rgb555, Nv12, First>;
const Kernel RGB555ToNV12HQSSE2 = RgbToYuv<Sse2, Rgb555, Nv12, Mean>;

// Only the loader differs from RGB555; weighting and packing are shared.
const Kernel RGB565ToUYVYSSE2 = RgbToYuv<Sse2, Rgb565, Uyvy, First>;
const Kernel RGB565ToUYVYHQSSE2 = RgbToYuv<Sse2, Rgb565, Uyvy, Mean>;
const Kernel RGB565ToYUY2SSE2 = RgbToYuv<Sse2, Rgb565, Yuy2, First>;
const Kernel RGB565ToYUY2HQSSE2 = RgbToYuv<Sse2, Rgb565, Yuy2, Mean>;
const Kernel RGB565ToYVYUSSE2 = RgbToYuv<Sse2, Rgb565, Yvyu, First>;
const Kernel RGB565ToYVYUHQSSE2 = RgbToYuv<Sse2, Rgb565, Yvyu, Mean>;
const Kernel RGB565ToPlanarSSE2 = RgbToYuv<Sse2, Rgb565, Planar, First>;
const Kernel RGB565ToPlanarHQSSE2 = RgbToYuv<Sse2, Rgb565, Planar, Mean>;
const Kernel RGB565ToNV12SSE2 = RgbToYuv<Sse2, Rgb565, Nv12, First>;
const Kernel RGB565ToNV12HQSSE2 = RgbToYuv<Sse2, Rgb565, Nv12, Mean>;

// Whole-byte channels are taken straight from the even and odd pixels, with no field masks.
const Kernel RGB24ToUYVYSSE2 = RgbToYuv<Sse2, Rgb24, Uyvy, First>;
const Kernel RGB24ToUYVYHQSSE2 = RgbToYuv<Sse2, Rgb24, Uyvy, Mean>;
const Kernel RGB24ToYUY2SSE2 = RgbToYuv<Sse2, Rgb24, Yuy2, First>;
const Kernel RGB24ToYUY2HQSSE2 = RgbToYuv<Sse2, Rgb24, Yuy2, Mean>;
const Kernel RGB24ToYVYUSSE2 = RgbToYuv<Sse2, Rgb24, Yvyu, First>;
const Kernel RGB24ToYVYUHQSSE2 = RgbToYuv<Sse2, Rgb24, Yvyu, Mean>;
const Kernel RGB24ToPlanarSSE2 = RgbToYuv<Sse2, Rgb24, Planar, First>;
const Kernel RGB24ToPlanarHQSSE2 = RgbToYuv<Sse2, Rgb24, Planar, Mean>;
const Kernel RGB24ToNV12SSE2 = RgbToYuv<Sse2, Rgb24, Nv12, First>;
const Kernel RGB24ToNV12HQSSE2 = RgbToYuv<Sse2, Rgb24, Nv12, Mean>;

// Luma is packed with saturation and its offset added with saturation, so it cannot wrap past 255.
const Kernel RGB32ToUYVYSSE2 = RgbToYuv<Sse2, Rgb32, Uyvy, First>;
const Kernel RGB32ToUYVYHQSSE2 = RgbToYuv<Sse2, Rgb32, Uyvy, Mean>;
const Kernel RGB32ToYUY2SSE2 = RgbToYuv<Sse2, Rgb32, Yuy2, First>;
const Kernel RGB32ToYUY2HQSSE2 = RgbToYuv<Sse2, Rgb32, Yuy2, Mean>;
const Kernel RGB32ToYVYUSSE2 = RgbToYuv<Sse2, Rgb32, Yvyu, First>;
const Kernel RGB32ToYVYUHQSSE2 = RgbToYuv<Sse2, Rgb32, Yvyu, Mean>;
const Kernel RGB32ToYV12SSE2 = RgbToYuv<Sse2, Rgb32, Planar, First>;
const Kernel RGB32ToYV12HQSSE2 = RgbToYuv<Sse2, Rgb32, Planar, Mean>;
const Kernel RGB32ToI420SSE2 = RgbToYuv<Sse2, Rgb32, Planar, First>;
const Kernel RGB32ToI420HQSSE2 = RgbToYuv<Sse2, Rgb32, Planar, Mean>;
// NV12 keeps U before V, the order in which the chroma vector already holds them; the planar
// targets need the two parted.
const Kernel RGB32ToNV12SSE2 = RgbToYuv<Sse2, Rgb32, Nv12, First>;
const Kernel RGB32ToNV12HQSSE2 = RgbToYuv<Sse2, Rgb32, Nv12, Mean>;

}  // namespace framclip
