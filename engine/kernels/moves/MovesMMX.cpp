/*
 * Each MMX copy, crop, flip and zero kernel is bound here to one of the three algorithms of
 * RowMoves.h, built on the Mmx policy. Copies and crops share one function, because planes and
 * extents come from the views and not from the pixel format.
 */
#include "engine/kernels/moves/Moves.h"
#include "engine/kernels/moves/RowMoves.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {

const Kernel CopyPackedMMX = CopyRows<Mmx>;
const Kernel CopyPackedMMX8 = CopyRows<Mmx>;
const Kernel CopyPlanarMMX = CopyRows<Mmx>;
const Kernel CopyPlanarMMX16 = CopyRows<Mmx>;
const Kernel CopyNV12MMX = CopyRows<Mmx>;
const Kernel CopyNV12MMX8 = CopyRows<Mmx>;

const Kernel CropRGB32MMX = CopyRows<Mmx>;
const Kernel CropRGB24MMX = CopyRows<Mmx>;
const Kernel CropPackedMMX = CopyRows<Mmx>;
const Kernel CropPlanarMMX = CopyRows<Mmx>;
const Kernel CropNV12MMX = CopyRows<Mmx>;

// A flip works in place on a range of rows, so it has a kernel type of its own.
const FlipKernel FlipRGB32MMX = SwapMirroredRows<Mmx>;
const FlipKernel FlipPackedMMX = SwapMirroredRows<Mmx>;
const FlipKernel FlipPlanarMMX = SwapMirroredRows<Mmx>;
const FlipKernel FlipNV12MMX = SwapMirroredRows<Mmx>;

const ZeroKernel ZeroBytesMMX = StoreZeros<Mmx>;

}  // namespace framclip
