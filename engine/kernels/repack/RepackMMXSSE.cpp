/*
 * The six conversions from packed 4:2:2 to 4:2:0, which average two rows of chroma with AverageU8.
 * They use the MmxSse policy because the packed byte average on MMX registers came with SSE.
 */
#include "engine/kernels/repack/Repack.h"
#include "engine/kernels/repack/RepackVector.h"
#include "engine/kernels/simd/MmxSse.h"

namespace framclip {

const Kernel UYVYToPlanarMMX = Repack<MmxSse, Uyvy, Planar>;
const Kernel UYVYToNV12MMX = Repack<MmxSse, Uyvy, Nv12>;

const Kernel YUY2ToPlanarMMX = Repack<MmxSse, Yuy2, Planar>;
const Kernel YUY2ToNV12MMX = Repack<MmxSse, Yuy2, Nv12>;

const Kernel YVYUToPlanarMMX = Repack<MmxSse, Yvyu, Planar>;
const Kernel YVYUToNV12MMX = Repack<MmxSse, Yvyu, Nv12>;

}  // namespace framclip
