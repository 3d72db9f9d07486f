/*
 * Views a bitmap's pixels as a frame, and resizes a bitmap by copying what fits into a new one
 * that then takes its place.
 */
#include "engine/base/BitmapView.h"

#include <algorithm>

namespace framclip {

FrameView ViewOf(TBitmap& bitmap) {
    return FrameLayout{FormatCode::RGB32, bitmap.Width(), bitmap.Height()}.View(bitmap.Bits());
}

void ResizeBitmapDIB(TBitmap& bitmap, Size size) {
    if (size == Size{bitmap.Width(), bitmap.Height()})
        return;
    TBitmap resized(size.Width, size.Height);
    const Rect kept =
        Rect::Of({std::min(size.Width, bitmap.Width()), std::min(size.Height, bitmap.Height())});
    CopyPixels(ViewOf(bitmap).Window(kept), ViewOf(resized).Window(kept));
    // Views of the old pixels end here.
    bitmap = std::move(resized);
}

}  // namespace framclip
