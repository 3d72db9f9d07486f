/*
 * Instantiates the vector algorithm with SSE2 registers, only for widening to 32 bits; the 16-bit
 * sources come in a shifting and a replicating (HQ) form.
 */
#include "engine/kernels/depth/Depth.h"
#include "engine/kernels/depth/DepthVector.h"
#include "engine/kernels/simd/Sse2.h"

namespace framclip {

const Kernel RGB555ToRGB32SSE2 = ChangeDepth<Sse2, Rgb555Shifted, Rgb32>;
const Kernel RGB555ToRGB32HQSSE2 = ChangeDepth<Sse2, Rgb555, Rgb32>;

const Kernel RGB565ToRGB32SSE2 = ChangeDepth<Sse2, Rgb565Shifted, Rgb32>;
const Kernel RGB565ToRGB32HQSSE2 = ChangeDepth<Sse2, Rgb565, Rgb32>;

const Kernel RGB24ToRGB32SSE2 = ChangeDepth<Sse2, Rgb24, Rgb32>;

}  // namespace framclip
