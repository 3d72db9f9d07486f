#pragma once

#include <memory>

#include "engine/base/Buffer.h"
#include "engine/base/Execution.h"
#include "engine/resize/ResizeSettings.h"
#include "platform/os/Bitmap.h"

namespace framclip {

class FilteredResizer;
class SystemResizer;
class TOctreePalette;

// A prepared resize: all the tables and memory that one method needs for one pair of rectangles, in any
// format. A resize that cannot be done throws.
class Resizer {
public:
    // Throws std::invalid_argument for an unknown method, and for a rectangle that is not workable.
    Resizer(const ResizeSettings& settings, QualityLevel quality);
    ~Resizer();

    // The resizer's own frame of the destination's size, with the format, row order and palette of `like`.
    FrameView Output(const ConstFrameView& like) const;

    // Whether ResizeFrame looks colours up in the palette store for this format.
    bool NeedsPalette(FormatCode format) const;

    // Resizes SourceRect of `frame` to all of `target`, by any method but the system's. The target takes the
    // frame's row order, whatever its own TopDown says, and YUV frames always count as top-down.
    void ResizeFrame(const ConstFrameView& frame, const FrameView& target, TOctreePalette* palette,
                     const Execution& execution);

    // Resizes SourceRect of the bitmap to its DestRect, and reads and writes nothing outside them.
    void ResizeImage(TBitmap& bitmap, const Execution& execution);

private:
    void ResizeInSoftware(const ConstFrameView& source, const FrameView& target, TOctreePalette* palette,
                          const Execution& execution);

    ResizeSettings FSettings;
    AlignedBuffer FOutput;
    std::unique_ptr<FilteredResizer> FFiltered;  // Also the stand-in for a system method that fails.
    std::unique_ptr<SystemResizer> FSystem;
};

// Puts what ResizeFrame made in the middle of `frame`, in black borders. What does not fit is cut off at
// the right and the bottom.
void CopyBackCentred(const ConstFrameView& resized, const FrameView& frame, InstructionSets sets);

}  // namespace framclip
