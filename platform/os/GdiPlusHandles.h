// Owners for the objects of the GDI+ flat API. Only Win32 sources include this, and they use it only
// while a GdiPlusSession has started.
#pragma once

#include <cstdint>

#include "platform/os/Win32Handles.h"
// GDI+ builds on the declarations of windows.h.
#include <gdiplus.h>

namespace framclip {

namespace gdip = Gdiplus::DllExports;

using GdiPlusBitmap = OwnedHandle<Gdiplus::GpBitmap*, gdip::GdipDisposeImage>;
using GdiPlusGraphics = OwnedHandle<Gdiplus::GpGraphics*, gdip::GdipDeleteGraphics>;
using GdiPlusMatrix = OwnedHandle<Gdiplus::GpMatrix*, gdip::GdipDeleteMatrix>;
using GdiPlusAttributes = OwnedHandle<Gdiplus::GpImageAttributes*, gdip::GdipDisposeImageAttributes>;

// Throws std::runtime_error for any status but Ok. So do the functions below.
void Require(Gdiplus::GpStatus status);

// A bitmap that uses the caller's pixels in place. The stride of bottom-up rows is negative.
GdiPlusBitmap GdiPlusBitmapOver(std::uint8_t* topRow, int width, int height, int stride,
                                Gdiplus::PixelFormat format);

GdiPlusGraphics GraphicsOn(const GdiPlusBitmap& bitmap);
GdiPlusGraphics GraphicsOn(HDC canvas);

}  // namespace framclip
