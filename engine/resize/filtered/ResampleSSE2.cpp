/*
 * Defines the SSE2 members, with one function behind all the names of a format except in 4:2:0.
 * Endings such as x4 matter to the choice of a member, which tests rows and columns, and not to
 * the filtering. The templates take any size and alignment, so those tests are no preconditions
 * here.
 */
#include "engine/kernels/depth/DepthVector.h"
#include "engine/kernels/simd/Sse2.h"
#include "engine/resize/filtered/ResampleFormats.h"
#include "engine/resize/filtered/VectorPasses.h"

namespace framclip {
namespace {

using Passes = VectorPasses<Sse2>;

// Named constants, because Resample16 takes its kernels by reference and needs an object to refer
// to.
constexpr Kernel NarrowTo555 = ChangeDepth<Sse2, Rgb32, Rgb555>;
constexpr Kernel NarrowTo565 = ChangeDepth<Sse2, Rgb32, Rgb565>;

}  // namespace

const ResampleKernel ResampleRGB555SSE2 = Resample16<Passes, RGB555ToRGB32HQSSE2, NarrowTo555>;
const ResampleKernel ResampleRGB555SSE2x2 = Resample16<Passes, RGB555ToRGB32HQSSE2, NarrowTo555>;
const ResampleKernel ResampleRGB555SSE2x4 = Resample16<Passes, RGB555ToRGB32HQSSE2, NarrowTo555>;
const ResampleKernel ResampleRGB565SSE2 = Resample16<Passes, RGB565ToRGB32HQSSE2, NarrowTo565>;
const ResampleKernel ResampleRGB565SSE2x2 = Resample16<Passes, RGB565ToRGB32HQSSE2, NarrowTo565>;
const ResampleKernel ResampleRGB565SSE2x4 = Resample16<Passes, RGB565ToRGB32HQSSE2, NarrowTo565>;
const ResampleKernel ResampleRGB24SSE2 = ResamplePacked<Passes, Bgr>;
const ResampleKernel ResampleRGB24SSE2x2 = ResamplePacked<Passes, Bgr>;
const ResampleKernel ResampleRGB24SSE2x4 = ResamplePacked<Passes, Bgr>;

// Filters the fourth byte too, where the plain and MMX members named RGB32 write 255. Weights that
// sum to 256 on both axes keep an opaque source opaque: 255 * 256 * 256 >> 16 is 255.
const ResampleKernel ResampleRGB32SSE2 = ResamplePacked<Passes, Bgra>;
const ResampleKernel ResampleRGB32SSE2x2 = ResamplePacked<Passes, Bgra>;
const ResampleKernel ResampleRGB32SSE2x2b = ResamplePacked<Passes, Bgra>;
const ResampleKernel ResampleRGB32SSE2x4 = ResamplePacked<Passes, Bgra>;
const ResampleKernel ResampleRGB32SSE2x4b = ResamplePacked<Passes, Bgra>;
const ResampleKernel ResampleRGB32SSE2x5 = ResamplePacked<Passes, Bgra>;

const ResampleKernel ResampleUYVYSSE2 = ResamplePacked<Passes, ChromaFirst422>;
const ResampleKernel ResampleUYVYSSE2x2 = ResamplePacked<Passes, ChromaFirst422>;
const ResampleKernel ResampleUYVYSSE2x4 = ResamplePacked<Passes, ChromaFirst422>;
const ResampleKernel ResampleYUY2SSE2 = ResamplePacked<Passes, LumaFirst422>;
const ResampleKernel ResampleYUY2SSE2x2 = ResamplePacked<Passes, LumaFirst422>;
const ResampleKernel ResampleYUY2SSE2x4 = ResamplePacked<Passes, LumaFirst422>;
const ResampleKernel ResampleYVYUSSE2 = ResamplePacked<Passes, LumaFirst422>;
const ResampleKernel ResampleYVYUSSE2x2 = ResamplePacked<Passes, LumaFirst422>;
const ResampleKernel ResampleYVYUSSE2x4 = ResamplePacked<Passes, LumaFirst422>;

const ResampleKernel ResamplePlanarSSE2 = Resample420<Passes, ChromaFold::Running>;
const ResampleKernel ResampleNV12SSE2 = Resample420<Passes, ChromaFold::Running>;
// No lower row is passed here, so chroma of 100, 100 in the upper pair and 200, 200 in the lower
// gives 100; the running mean goes on to 150 and then 175.
const ResampleKernel ResamplePlanarSSE2x2 = Resample420<Passes, ChromaFold::UpperPair>;
const ResampleKernel ResampleNV12SSE2x2 = Resample420<Passes, ChromaFold::UpperPair>;

}  // namespace framclip
