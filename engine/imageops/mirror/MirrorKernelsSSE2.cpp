/*
 * Builds the SSE2 members from VectorMirror, with the same units as the MMX ones but vectors of 16
 * bytes.
 */
#include "engine/imageops/mirror/MirrorKernels.h"
#include "engine/imageops/mirror/VectorMirror.h"
#include "engine/kernels/simd/Sse2.h"

namespace framclip {

using enum MirrorUnit;

const MirrorKernel MirrorRGB32SSE2 = VectorMirror<Sse2, DWord>;
const MirrorKernel MirrorRGB16SSE2 = VectorMirror<Sse2, Word>;
const MirrorKernel MirrorRGB8SSE2 = VectorMirror<Sse2, Byte>;
const MirrorKernel MirrorUYVYSSE2 = VectorMirror<Sse2, ChromaFirstMacropixel>;
const MirrorKernel MirrorYUY2SSE2 = VectorMirror<Sse2, LumaFirstMacropixel>;
// Chroma keeps its order within a macropixel, so V before U needs no unit of its own.
const MirrorKernel MirrorYVYUSSE2 = VectorMirror<Sse2, LumaFirstMacropixel>;
const MirrorKernel MirrorPlanarSSE2 = VectorMirror<Sse2, Byte, Byte>;
const MirrorKernel MirrorNV12SSE2 = VectorMirror<Sse2, Byte, Word>;

}  // namespace framclip
