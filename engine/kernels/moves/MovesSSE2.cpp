/*
 * The SSE2 counterparts of the MMX moves: the same three row algorithms, built on the Sse2 policy.
 * The format in a name selects nothing, so a change to CopyRows reaches all the copies and crops
 * at once.
 */
#include "engine/kernels/moves/Moves.h"
#include "engine/kernels/moves/RowMoves.h"
#include "engine/kernels/simd/Sse2.h"

namespace framclip {

const Kernel CopyPackedSSE2 = CopyRows<Sse2>;
const Kernel CopyPackedSSE2x16 = CopyRows<Sse2>;
const Kernel CopyPlanarSSE2 = CopyRows<Sse2>;
const Kernel CopyPlanarSSE2x32 = CopyRows<Sse2>;
const Kernel CopyNV12SSE2 = CopyRows<Sse2>;
const Kernel CopyNV12SSE2x16 = CopyRows<Sse2>;

const Kernel CropRGB32SSE2 = CopyRows<Sse2>;
const Kernel CropPackedSSE2 = CopyRows<Sse2>;
const Kernel CropPlanarSSE2 = CopyRows<Sse2>;
const Kernel CropNV12SSE2 = CopyRows<Sse2>;

// The caller must pass a row range within the upper half of the plane.
const FlipKernel FlipRGB32SSE2 = SwapMirroredRows<Sse2>;
const FlipKernel FlipPackedSSE2 = SwapMirroredRows<Sse2>;
const FlipKernel FlipPlanarSSE2 = SwapMirroredRows<Sse2>;
const FlipKernel FlipNV12SSE2 = SwapMirroredRows<Sse2>;

const ZeroKernel ZeroBytesSSE2 = StoreZeros<Sse2>;

}  // namespace framclip
