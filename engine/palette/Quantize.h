// Kernels that replace each pixel of a 32-bit frame by a palette entry, fourth byte included.
#pragma once

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"
#include "engine/base/Modes.h"
#include "engine/palette/InverseMap.h"

namespace framclip {

// The map already holds the mode's palette, so bands of one frame can share it.
using QuantizeKernel = void (*)(const InverseMap& map, FrameView pixels);

// Ties go to the last entry, except in the two plain members that dither with the halftone palette.
// The plain members round a neighbour's share of an error to nearest; the MMX members round it down.
extern const QuantizeKernel QuantizeNearest, QuantizeNearestMMX;
extern const QuantizeKernel QuantizePalette, QuantizePaletteMMX;
extern const QuantizeKernel QuantizeDitheredNearest, QuantizeDitheredNearestMMX;
extern const QuantizeKernel QuantizeDitheredPalette, QuantizeDitheredPaletteMMX;
extern const QuantizeKernel QuantizeFastDitheredNearest, QuantizeFastDitheredNearestMMX;
extern const QuantizeKernel QuantizeFastDitheredPalette, QuantizeFastDitheredPaletteMMX;

// Null for a number that is no mode.
const QuantizeKernel* SelectQuantizeKernel(QuantizationType type, InstructionSets sets);

}  // namespace framclip
