/*
 * MMX conversions between YUV layouts that need no chroma average. Pairs of packed layouts run
 * through SwapStep, which only reorders bytes; pairs with Planar or Nv12 load luma and chroma
 * apart and store them anew in RepackStep.
 */
#include "engine/kernels/repack/Repack.h"
#include "engine/kernels/repack/RepackVector.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {

const Kernel UYVYToYUY2MMX = Repack<Mmx, Uyvy, Yuy2>;
const Kernel UYVYToYVYUMMX = Repack<Mmx, Uyvy, Yvyu>;

const Kernel YUY2ToUYVYMMX = Repack<Mmx, Yuy2, Uyvy>;
const Kernel YUY2ToYVYUMMX = Repack<Mmx, Yuy2, Yvyu>;

const Kernel YVYUToUYVYMMX = Repack<Mmx, Yvyu, Uyvy>;
const Kernel YVYUToYUY2MMX = Repack<Mmx, Yvyu, Yuy2>;

const Kernel PlanarToUYVYMMX = Repack<Mmx, Planar, Uyvy>;
const Kernel PlanarToYUY2MMX = Repack<Mmx, Planar, Yuy2>;
const Kernel PlanarToYVYUMMX = Repack<Mmx, Planar, Yvyu>;
const Kernel PlanarToNV12MMX = Repack<Mmx, Planar, Nv12>;

// One row of 4:2:0 chroma serves both rows of luma here.
const Kernel NV12ToUYVYMMX = Repack<Mmx, Nv12, Uyvy>;
const Kernel NV12ToYUY2MMX = Repack<Mmx, Nv12, Yuy2>;
const Kernel NV12ToYVYUMMX = Repack<Mmx, Nv12, Yvyu>;
const Kernel NV12ToPlanarMMX = Repack<Mmx, Nv12, Planar>;

}  // namespace framclip
