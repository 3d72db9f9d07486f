/*
 * SSE2 conversions for all the pairs of YUV layouts, built from the templates of RepackVector.h.
 * Each step covers 16 pixels, in one row or two as the layouts require.
 */
#include "engine/kernels/repack/Repack.h"
#include "engine/kernels/repack/RepackVector.h"
#include "engine/kernels/simd/Sse2.h"

namespace framclip {

// Trading the bytes of each word turns U Y0 V Y1 into Y0 U Y1 V.
const Kernel UYVYToYUY2SSE2 = Repack<Sse2, Uyvy, Yuy2>;
const Kernel UYVYToYVYUSSE2 = Repack<Sse2, Uyvy, Yvyu>;
const Kernel UYVYToPlanarSSE2 = Repack<Sse2, Uyvy, Planar>;
const Kernel UYVYToNV12SSE2 = Repack<Sse2, Uyvy, Nv12>;

const Kernel YUY2ToUYVYSSE2 = Repack<Sse2, Yuy2, Uyvy>;
// U and V trade places, so this goes through UYVY in two reorderings.
const Kernel YUY2ToYVYUSSE2 = Repack<Sse2, Yuy2, Yvyu>;
const Kernel YUY2ToPlanarSSE2 = Repack<Sse2, Yuy2, Planar>;
const Kernel YUY2ToNV12SSE2 = Repack<Sse2, Yuy2, Nv12>;

const Kernel YVYUToUYVYSSE2 = Repack<Sse2, Yvyu, Uyvy>;
const Kernel YVYUToYUY2SSE2 = Repack<Sse2, Yvyu, Yuy2>;
const Kernel YVYUToPlanarSSE2 = Repack<Sse2, Yvyu, Planar>;
const Kernel YVYUToNV12SSE2 = Repack<Sse2, Yvyu, Nv12>;

// Each chroma row is used twice, without interpolation.
const Kernel PlanarToUYVYSSE2 = Repack<Sse2, Planar, Uyvy>;
const Kernel PlanarToYUY2SSE2 = Repack<Sse2, Planar, Yuy2>;
const Kernel PlanarToYVYUSSE2 = Repack<Sse2, Planar, Yvyu>;
const Kernel PlanarToNV12SSE2 = Repack<Sse2, Planar, Nv12>;

const Kernel NV12ToUYVYSSE2 = Repack<Sse2, Nv12, Uyvy>;
const Kernel NV12ToYUY2SSE2 = Repack<Sse2, Nv12, Yuy2>;
const Kernel NV12ToYVYUSSE2 = Repack<Sse2, Nv12, Yvyu>;
const Kernel NV12ToPlanarSSE2 = Repack<Sse2, Nv12, Planar>;

}  // namespace framclip
