#include "engine/kernels/simd/Sse2.h"
#include "engine/resize/filtered/ResampleFormats.h"
#include "engine/resize/filtered/VectorPasses.h"

namespace framclip {

const ResampleKernel ResampleRGB555SSE2 = ResampleWidened<VectorPasses<Sse2>, Rgb555>;
const ResampleKernel ResampleRGB555SSE2x2 = ResampleWidened<VectorPasses<Sse2>, Rgb555>;
const ResampleKernel ResampleRGB555SSE2x4 = ResampleWidened<VectorPasses<Sse2>, Rgb555>;
const ResampleKernel ResampleRGB565SSE2 = ResampleWidened<VectorPasses<Sse2>, Rgb565>;
const ResampleKernel ResampleRGB565SSE2x2 = ResampleWidened<VectorPasses<Sse2>, Rgb565>;
const ResampleKernel ResampleRGB565SSE2x4 = ResampleWidened<VectorPasses<Sse2>, Rgb565>;
const ResampleKernel ResampleRGB24SSE2 = ResamplePacked<VectorPasses<Sse2>, Bgr>;
const ResampleKernel ResampleRGB24SSE2x2 = ResamplePacked<VectorPasses<Sse2>, Bgr>;
const ResampleKernel ResampleRGB24SSE2x4 = ResamplePacked<VectorPasses<Sse2>, Bgr>;

const ResampleKernel ResampleRGB32SSE2 = ResamplePacked<VectorPasses<Sse2>, Bgra>;
const ResampleKernel ResampleRGB32SSE2x2 = ResamplePacked<VectorPasses<Sse2>, Bgra>;
const ResampleKernel ResampleRGB32SSE2x2b = ResamplePacked<VectorPasses<Sse2>, Bgra>;
const ResampleKernel ResampleRGB32SSE2x4 = ResamplePacked<VectorPasses<Sse2>, Bgra>;
const ResampleKernel ResampleRGB32SSE2x4b = ResamplePacked<VectorPasses<Sse2>, Bgra>;
const ResampleKernel ResampleRGB32SSE2x5 = ResamplePacked<VectorPasses<Sse2>, Bgra>;

const ResampleKernel ResampleUYVYSSE2 = ResamplePacked<VectorPasses<Sse2>, ChromaFirst422>;
const ResampleKernel ResampleUYVYSSE2x2 = ResamplePacked<VectorPasses<Sse2>, ChromaFirst422>;
const ResampleKernel ResampleUYVYSSE2x4 = ResamplePacked<VectorPasses<Sse2>, ChromaFirst422>;
const ResampleKernel ResampleYUY2SSE2 = ResamplePacked<VectorPasses<Sse2>, LumaFirst422>;
const ResampleKernel ResampleYUY2SSE2x2 = ResamplePacked<VectorPasses<Sse2>, LumaFirst422>;
const ResampleKernel ResampleYUY2SSE2x4 = ResamplePacked<VectorPasses<Sse2>, LumaFirst422>;
const ResampleKernel ResampleYVYUSSE2 = ResamplePacked<VectorPasses<Sse2>, LumaFirst422>;
const ResampleKernel ResampleYVYUSSE2x2 = ResamplePacked<VectorPasses<Sse2>, LumaFirst422>;
const ResampleKernel ResampleYVYUSSE2x4 = ResamplePacked<VectorPasses<Sse2>, LumaFirst422>;

const ResampleKernel ResamplePlanarSSE2 = Resample420<VectorPasses<Sse2>, ChromaFold::Running>;
const ResampleKernel ResampleNV12SSE2 = Resample420<VectorPasses<Sse2>, ChromaFold::Running>;
const ResampleKernel ResamplePlanarSSE2x2 = Resample420<VectorPasses<Sse2>, ChromaFold::UpperPair>;
const ResampleKernel ResampleNV12SSE2x2 = Resample420<VectorPasses<Sse2>, ChromaFold::UpperPair>;

}  // namespace framclip
