/*
 * Binds the plain copy, crop, flip and zeroing names to three shared row routines. A crop is an
 * ordinary copy, because its source view is already the window to keep.
 */
#include "engine/kernels/moves/Moves.h"

#include "engine/kernels/moves/RowMoves.h"
#include "engine/kernels/simd/Plain.h"

namespace framclip {

const Kernel CopyPacked = CopyRows<Plain>;
const Kernel CopyPlanar = CopyRows<Plain>;
// Same code as CopyPlanar, but a separate variable, so its address tells which name was chosen.
const Kernel CopyPlanarAligned = CopyRows<Plain>;
const Kernel CopyNV12 = CopyRows<Plain>;
const Kernel CopyNV12Aligned = CopyRows<Plain>;

const Kernel CropRGB32 = CopyRows<Plain>;
const Kernel CropRGB24 = CopyRows<Plain>;
const Kernel CropPacked = CopyRows<Plain>;
const Kernel CropPackedAligned = CopyRows<Plain>;
const Kernel CropPlanar = CopyRows<Plain>;
const Kernel CropPlanarAligned = CopyRows<Plain>;
const Kernel CropNV12 = CopyRows<Plain>;
const Kernel CropNV12Aligned = CopyRows<Plain>;

// Each pair of mirror rows must be exchanged once: for 6 rows, the range 0 to 3 flips the plane,
// and going on to 6 would swap the rows back.
const FlipKernel FlipRGB32 = SwapMirroredRows<Plain>;
const FlipKernel FlipPacked = SwapMirroredRows<Plain>;
const FlipKernel FlipPackedAligned = SwapMirroredRows<Plain>;
const FlipKernel FlipPlanar = SwapMirroredRows<Plain>;
const FlipKernel FlipPlanarAligned = SwapMirroredRows<Plain>;
const FlipKernel FlipNV12 = SwapMirroredRows<Plain>;
const FlipKernel FlipNV12Aligned = SwapMirroredRows<Plain>;

const ZeroKernel ZeroBytes = StoreZeros<Plain>;

}  // namespace framclip
