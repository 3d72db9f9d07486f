/*
 * Defines the MMX members with the same templates as the plain ones, over the MMX vector passes;
 * the 16-bit formats also take MMX depth conversions.
 */
#include "engine/kernels/simd/Mmx.h"
#include "engine/resize/filtered/ResampleFormats.h"
#include "engine/resize/filtered/VectorPasses.h"

namespace framclip {

const ResampleKernel ResampleRGB555MMX = Resample16<VectorPasses<Mmx>, RGB555ToRGB32HQMMX, RGB32ToRGB555MMX>;
const ResampleKernel ResampleRGB565MMX = Resample16<VectorPasses<Mmx>, RGB565ToRGB32HQMMX, RGB32ToRGB565MMX>;
const ResampleKernel ResampleRGB24MMX = ResamplePacked<VectorPasses<Mmx>, Bgr>;
// Sets the fourth byte to 255 after filtering, while the ARGB32 member below filters it like a
// colour; the Alpha condition of the dispatch tells them apart.
const ResampleKernel ResampleRGB32MMX = ResampleOpaque<VectorPasses<Mmx>>;
const ResampleKernel ResampleARGB32MMX = ResamplePacked<VectorPasses<Mmx>, Bgra>;

const ResampleKernel ResampleUYVYMMX = ResamplePacked<VectorPasses<Mmx>, ChromaFirst422>;
const ResampleKernel ResampleYUY2MMX = ResamplePacked<VectorPasses<Mmx>, LumaFirst422>;
const ResampleKernel ResampleYVYUMMX = ResamplePacked<VectorPasses<Mmx>, LumaFirst422>;
const ResampleKernel ResamplePlanarMMX = Resample420<VectorPasses<Mmx>, ChromaFold::Running>;
const ResampleKernel ResampleNV12MMX = Resample420<VectorPasses<Mmx>, ChromaFold::Running>;

}  // namespace framclip
