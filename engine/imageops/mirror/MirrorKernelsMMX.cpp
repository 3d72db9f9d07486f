/*
 * Builds the MMX members from VectorMirror, where the unit named for each format is what keeps its
 * inner order.
 */
#include "engine/imageops/mirror/MirrorKernels.h"
#include "engine/imageops/mirror/VectorMirror.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {

using enum MirrorUnit;

const MirrorKernel MirrorRGB32MMX = VectorMirror<Mmx, DWord>;
const MirrorKernel MirrorRGB16MMX = VectorMirror<Mmx, Word>;
const MirrorKernel MirrorRGB8MMX = VectorMirror<Mmx, Byte>;
const MirrorKernel MirrorUYVYMMX = VectorMirror<Mmx, ChromaFirstMacropixel>;
const MirrorKernel MirrorYUY2MMX = VectorMirror<Mmx, LumaFirstMacropixel>;
const MirrorKernel MirrorYVYUMMX = VectorMirror<Mmx, LumaFirstMacropixel>;
const MirrorKernel MirrorPlanarMMX = VectorMirror<Mmx, Byte, Byte>;
// Chroma moves by words, so that each U stays in front of its V.
const MirrorKernel MirrorNV12MMX = VectorMirror<Mmx, Byte, Word>;

}  // namespace framclip
