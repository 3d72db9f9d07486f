// Rotating a bitmap with the system's graphics. Each draws the whole picture on the calling thread, throws
// std::runtime_error when the drawing fails, and returns false on a system that lacks the service.
#pragma once

#include "engine/imageops/rotation/Rotation.h"
#include "platform/os/Bitmap.h"
#include "platform/os/GdiPlus.h"

namespace framclip {

bool RotateGDIPlus(TBitmap& picture, TBitmap& target, const Rotation& rotation,
                   const GdiPlusSession& session);
bool RotatePlgBlt(TBitmap& picture, TBitmap& target, const Rotation& rotation);

}  // namespace framclip
