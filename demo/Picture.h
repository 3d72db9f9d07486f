// Looking at what came out.
#pragma once

#include <windows.h>

#include <string>

#include "engine/base/Frame.h"
#include "platform/os/Bitmap.h"

namespace framclip::demo {

// What the screen shows in the window's client area.
TBitmap Screenshot(HWND window);

// Of an RGB32 picture.
bool IsBlack(const ConstFrameView& picture);
// Writes an RGB32 picture as a PNG file. Throws when it cannot.
void SavePng(const ConstFrameView& picture, const std::wstring& path);

}  // namespace framclip::demo
