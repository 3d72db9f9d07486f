// Cutting margins off a frame.
#pragma once

#include <optional>

#include "engine/base/Execution.h"
#include "engine/kernels/Kernel.h"

namespace framclip {

// What the margins leave of a frame; nothing when they cut nothing, or everything. Negative margins count
// as 0. `align8` rounds the size down to multiples of 8 and shares the loss between the sides. A YUV
// window starts and ends on a chroma sample.
std::optional<Rect> CropWindow(Size frame, Margins margins, FormatCode format, bool align8);

const Kernel& SelectCropKernel(const ConstFrameView& frame, const Rect& window, const ConstFrameView& target,
                               InstructionSets sets);

// `target` has the window's size and the frame's row order.
void CropCopy(const ConstFrameView& frame, const Rect& window, const FrameView& target,
              const Execution& execution);

}  // namespace framclip
