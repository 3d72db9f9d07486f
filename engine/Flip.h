// Turning a frame upside down in place.
#pragma once

#include "engine/base/Execution.h"
#include "engine/kernels/moves/Moves.h"

namespace framclip {

const FlipKernel& SelectFlipKernel(const ConstFrameView& frame, InstructionSets sets);

// Reverses each plane by its own rows.
void FlipVertical(const FrameView& frame, const Execution& execution);

}  // namespace framclip
