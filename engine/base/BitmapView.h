#pragma once

#include "engine/base/Frame.h"
#include "platform/os/Bitmap.h"

namespace framclip {

// The bitmap's pixels as a bottom-up RGB32 frame, with pending drawing finished.
FrameView ViewOf(TBitmap& bitmap);

// Gives the bitmap another size and keeps the picture at its top left as far as it fits. The pixels
// move, unless the size is the same. The bitmap is unchanged when this throws.
void ResizeBitmapDIB(TBitmap& bitmap, Size size);

}  // namespace framclip
