/*
 * Tells whether a picture is entirely black, and saves one as a PNG file through GDI+.
 */
#include "demo/Picture.h"

#include <algorithm>
#include <cstdint>

#include "platform/dshow/Com.h"
#include "platform/os/GdiPlus.h"
#include "platform/os/GdiPlusHandles.h"

namespace framclip::demo {

bool IsBlack(const ConstFrameView& picture) {
    for (int y = 0; y < picture.Height; ++y) {
        // The top byte of an RGB32 pixel carries no colour, so the mask leaves it out.
        const auto* row = reinterpret_cast<const std::uint32_t*>(picture.Pixels.Row(y));
        if (std::any_of(row, row + picture.Width, [](std::uint32_t pixel) { return pixel & 0xFFFFFF; }))
            return false;
    }
    return true;
}

void SavePng(const ConstFrameView& picture, const std::wstring& path) {
    constexpr CLSID PngEncoder = {
        0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    // Declared before the bitmap, so that GDI+ shuts down only after the bitmap is gone.
    const GdiPlusSession session;
    // GDI+ takes the address of the top row, so the view has to start there.
    const ConstFrameView view = picture.InRowOrder(true);
    const GdiPlusBitmap bitmap = GdiPlusBitmapOver(const_cast<std::uint8_t*>(view.Pixels.Data), view.Width,
                                                   view.Height, view.Pixels.Stride, PixelFormat32bppRGB);
    Require(gdip::GdipSaveImageToFile(bitmap.get(), path.c_str(), &PngEncoder, nullptr));
}

}  // namespace framclip::demo
