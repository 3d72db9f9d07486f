// Helpers for 32-bit pictures; y counts from the top.
#pragma once

#include <cstring>

#include "engine/FrameBinding.h"
#include "engine/base/BitmapView.h"

namespace framclip::test {

inline std::uint32_t PixelAt(const ConstFrameView& frame, int x, int y) {
    std::uint32_t pixel;
    std::memcpy(&pixel, frame.InRowOrder(true).Pixels.Row(y) + 4 * x, 4);
    return pixel;
}

// Gives every pixel the value of `color(x, y)`.
void Paint(const FrameView& frame, auto color) {
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            const std::uint32_t pixel = color(x, y);
            std::memcpy(frame.InRowOrder(true).Pixels.Row(y) + 4 * x, &pixel, 4);
        }
    }
}

inline void BindPicture(FrameBinding& converter, TBitmap& picture) {
    converter.Bind(ViewOf(picture));
    converter.SetActive(false);
    converter.SetPicture(&picture);
    converter.SetActive(true);
}

}  // namespace framclip::test
