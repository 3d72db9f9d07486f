#pragma once

#include <optional>

#include "engine/imageops/rotation/SoftwareRotation.h"
#include "platform/os/Bitmap.h"
#include "platform/os/GdiPlus.h"

namespace framclip {

// Rotates 32-bit bitmaps by any method. Where the system lacks a method, the software member most like
// it stands in. GDI+ runs from the first use of it until the rotator goes.
class Rotator {
public:
    // Replaces `picture` with a bitmap of its RotatedSize. Leaves it alone for a method that is none of
    // the eleven, and when it throws: std::length_error means that the size would not be workable.
    void RotateImage(TBitmap& picture, const Rotation& rotation, const RotationContext& context);

private:
    bool RotateBySystem(TBitmap& picture, TBitmap& target, const Rotation& rotation);

    std::optional<GdiPlusSession> FGdiPlus;
};

}  // namespace framclip
