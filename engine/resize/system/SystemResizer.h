#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/resize/system/Stretcher.h"

namespace framclip {

// Resizes 32-bit pictures with GDI, GDI+ or DirectDraw. The system only ever sees two bitmaps of the exact
// sizes, so it can neither blend in what lies around the source nor read what it has just written.
class SystemResizer {
public:
    // Null when the system cannot provide the method.
    static std::unique_ptr<SystemResizer> Create(const ResizeSettings& settings);

    // The views are bottom-up, have the sizes of the two rectangles, and may overlap. False when the
    // system has failed, and then nothing was written.
    bool Resize(const ConstFrameView& source, const FrameView& target);

private:
    explicit SystemResizer(const ResizeSettings& settings);

    bool StretchAlpha(const ConstFrameView& source);

    TBitmap FSourceBitmap;
    TBitmap FDestBitmap;
    std::vector<std::uint8_t> FAlpha;  // One byte per target pixel; empty without ResizeAlpha.
    std::unique_ptr<Stretcher> FStretcher;
};

}  // namespace framclip
