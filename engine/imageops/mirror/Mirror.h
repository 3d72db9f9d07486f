// Exchanging left and right of a frame in place.
#pragma once

#include "engine/base/Execution.h"
#include "engine/imageops/mirror/MirrorKernels.h"

namespace framclip {

// Null for a format that is none of the 13.
const MirrorKernel* SelectMirrorKernel(const ConstFrameView& band, InstructionSets sets);

void MirrorBand(const FrameView& band, InstructionSets sets);
void Mirror(const FrameView& frame, const Execution& execution);

}  // namespace framclip
