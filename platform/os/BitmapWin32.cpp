#include <new>

#include "platform/os/Bitmap.h"
#include "platform/os/Win32Handles.h"

namespace framclip {

struct TBitmap::Native {
    void* Bits = nullptr;
    GdiObject<HBITMAP> Section;
    MemoryDC Canvas;  // Goes first, for a selected bitmap cannot be deleted.
};

TBitmap::TBitmap(int width, int height)
    : FNative(std::make_unique<Native>()), FWidth(width), FHeight(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    FNative->Section.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &FNative->Bits, nullptr, 0));
    FNative->Canvas.reset(CreateCompatibleDC(nullptr));
    if (!FNative->Section || !FNative->Canvas)
        throw std::bad_alloc();
    SelectObject(Canvas(), FNative->Section.get());
}

TBitmap::TBitmap(TBitmap&&) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&&) noexcept = default;
TBitmap::~TBitmap() = default;

std::uint8_t* TBitmap::Bits() {
    GdiFlush();
    return static_cast<std::uint8_t*>(FNative->Bits);
}

HDC TBitmap::Canvas() {
    return FNative->Canvas.get();
}

}  // namespace framclip
