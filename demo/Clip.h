// A clip that shows at a glance what has been done to it.
#pragma once

#include <string>

#include "engine/base/Buffer.h"

namespace framclip::demo {

inline constexpr int FramesPerSecond = 10;

// A bottom-up RGB32 picture. A squeeze bends its circle, and a crop blunts the arrows that touch its
// edges. The circle fills clockwise as the frames go by.
FrameBuffer TestCard(Size size, int frame, int frameCount);

// Writes an uncompressed AVI file of test cards, in RGB24 or a YUV format. Throws when it cannot.
void WriteClip(const std::wstring& path, FormatCode format, Size size, int frameCount);

}  // namespace framclip::demo
