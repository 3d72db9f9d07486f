// Kernels that move bytes without looking at them. All members of a group write the same bytes; those
// of one tier share their code, which takes any row length and any alignment.
#pragma once

#include <cstddef>

#include "engine/kernels/Kernel.h"

namespace framclip {

// Conversions between two formats of one layout.
extern const Kernel CopyPacked, CopyPackedMMX, CopyPackedMMX8, CopyPackedSSE2, CopyPackedSSE2x16;
extern const Kernel CopyPlanar, CopyPlanarAligned, CopyPlanarMMX, CopyPlanarMMX16, CopyPlanarSSE2,
    CopyPlanarSSE2x32;
extern const Kernel CopyNV12, CopyNV12Aligned, CopyNV12MMX, CopyNV12MMX8, CopyNV12SSE2, CopyNV12SSE2x16;

// The source is the window that the crop keeps.
extern const Kernel CropRGB32, CropRGB32MMX, CropRGB32SSE2;
extern const Kernel CropRGB24, CropRGB24MMX;
extern const Kernel CropPacked, CropPackedAligned, CropPackedMMX, CropPackedSSE2;
extern const Kernel CropPlanar, CropPlanarAligned, CropPlanarMMX, CropPlanarSSE2;
extern const Kernel CropNV12, CropNV12Aligned, CropNV12MMX, CropNV12SSE2;

// Exchanges rows `first` up to `end` of the plane with their mirror rows.
using FlipKernel = void (*)(BasicPlaneArea<std::uint8_t> plane, int first, int end);
extern const FlipKernel FlipRGB32, FlipRGB32MMX, FlipRGB32SSE2;
extern const FlipKernel FlipPacked, FlipPackedAligned, FlipPackedMMX, FlipPackedSSE2;
extern const FlipKernel FlipPlanar, FlipPlanarAligned, FlipPlanarMMX, FlipPlanarSSE2;
extern const FlipKernel FlipNV12, FlipNV12Aligned, FlipNV12MMX, FlipNV12SSE2;

using ZeroKernel = void (*)(std::uint8_t* bytes, std::size_t size);
extern const ZeroKernel ZeroBytes, ZeroBytesMMX, ZeroBytesSSE2;

}  // namespace framclip
