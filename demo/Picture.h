// Looking at what came out.
#pragma once

#include <string>

#include "engine/base/Frame.h"

namespace framclip::demo {

// Of an RGB32 picture.
bool IsBlack(const ConstFrameView& picture);
// Writes an RGB32 picture as a PNG file. Throws when it cannot.
void SavePng(const ConstFrameView& picture, const std::wstring& path);

}  // namespace framclip::demo
