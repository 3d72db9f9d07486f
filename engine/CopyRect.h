#pragma once

#include "engine/base/Execution.h"
#include "engine/base/Frame.h"

namespace framclip {

// Copies a rectangle between two frames of one layout, the right way up whatever their row orders. Both
// rectangles are clipped to their frames and moved onto whole chroma samples; the copy is as large as the
// smaller of them. Does nothing for a negative coordinate. The frames do not overlap.
void CopyRect(const ConstFrameView& source, Rect sourceRect, const FrameView& target, Rect targetRect,
              const Execution& execution);

}  // namespace framclip
