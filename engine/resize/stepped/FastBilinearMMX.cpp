/*
 * Instantiates the FastBilinear kernel for 32-bit pixels with MMX vectors.
 */
#include "engine/kernels/simd/Mmx.h"
#include "engine/resize/stepped/BilinearVectorRow.h"

namespace framclip {

const SteppedKernel FastBilinearRGB32MMX = WalkRows<BilinearWalk, BilinearVectorRow<Mmx>>;

}  // namespace framclip
