/*
 * Instantiates the same row writer with SSE2 vectors, two pixels per step.
 */
#include "engine/kernels/simd/Sse2.h"
#include "engine/resize/stepped/BilinearVectorRow.h"

namespace framclip {

const SteppedKernel FastBilinearRGB32SSE2 = WalkRows<BilinearWalk, BilinearVectorRow<Sse2>>;

}  // namespace framclip
