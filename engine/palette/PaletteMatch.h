// From a frame of palette colours to their indices.
#pragma once

#include "engine/base/Frame.h"

namespace framclip {

// Writes, for each pixel, the index of the first entry that equals it in all 32 bits, or 0 if none does.
// Keeps the promises of a Kernel, so bands of one frame may run at once.
void RGB32ToRGB8(ConstFrameView source, FrameView target, const Palette& palette);

}  // namespace framclip
