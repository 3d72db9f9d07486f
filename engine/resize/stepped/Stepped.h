// The methods that step through the source without tables: Fast, FastBilinear and integer zoom.
//
// In all of them the two views have one format and workable sizes, and do not overlap. They write every
// pixel of the target, in bands of rows, and the result does not depend on the bands (RGB8 lookups aside).
#pragma once

#include "engine/base/Execution.h"
#include "engine/base/Frame.h"

namespace framclip {

class TOctreePalette;

// Nearest neighbour at any ratio. Rows count in memory order, whatever the views' TopDown.
void ResizeFast(const ConstFrameView& source, const FrameView& target, const Execution& execution);

// Blends the 2 × 2 pixels around each position, with rows in memory order too. RGB8 needs the store
// loaded with the source's palette; no other format looks at it.
void ResizeFastBilinear(const ConstFrameView& source, const FrameView& target, const TOctreePalette* palette,
                        const Execution& execution);

// Makes each pixel a square block, from the top left of both pictures. What does not fit is cut off, and
// what is not covered becomes black. A factor below 1 acts as 1. 4:2:0 views are top-down.
void ResizeZoom(const ConstFrameView& source, const FrameView& target, int factor,
                const Execution& execution);

}  // namespace framclip
