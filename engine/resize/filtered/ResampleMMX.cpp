#include "engine/kernels/simd/Mmx.h"
#include "engine/resize/filtered/ResampleFormats.h"
#include "engine/resize/filtered/VectorPasses.h"

namespace framclip {

const ResampleKernel ResampleRGB555MMX = ResampleWidened<VectorPasses<Mmx>, Rgb555>;
const ResampleKernel ResampleRGB565MMX = ResampleWidened<VectorPasses<Mmx>, Rgb565>;
const ResampleKernel ResampleRGB24MMX = ResamplePacked<VectorPasses<Mmx>, Bgr>;
const ResampleKernel ResampleRGB32MMX = ResampleOpaque<VectorPasses<Mmx>>;
const ResampleKernel ResampleARGB32MMX = ResamplePacked<VectorPasses<Mmx>, Bgra>;

const ResampleKernel ResampleUYVYMMX = ResamplePacked<VectorPasses<Mmx>, ChromaFirst422>;
const ResampleKernel ResampleYUY2MMX = ResamplePacked<VectorPasses<Mmx>, LumaFirst422>;
const ResampleKernel ResampleYVYUMMX = ResamplePacked<VectorPasses<Mmx>, LumaFirst422>;
const ResampleKernel ResamplePlanarMMX = Resample420<VectorPasses<Mmx>, ChromaFold::Running>;
const ResampleKernel ResampleNV12MMX = Resample420<VectorPasses<Mmx>, ChromaFold::Running>;

}  // namespace framclip
