#include <new>
#include <stdexcept>
#include <string>

#include "platform/os/GdiPlus.h"
#include "platform/os/GdiPlusHandles.h"

namespace framclip {

struct GdiPlusSession::Native {
    ULONG_PTR Token = 0;
    Gdiplus::GdiplusStartupOutput Notification;
    ULONG_PTR HookToken = 0;
    bool Hooked = false;
};

GdiPlusSession::GdiPlusSession() noexcept : FNative(new (std::nothrow) Native) {
    const Gdiplus::GdiplusStartupInput input(nullptr, /*suppressBackgroundThread=*/TRUE);
    if (FNative && Gdiplus::GdiplusStartup(&FNative->Token, &input, &FNative->Notification) == Gdiplus::Ok)
        // The hook stands in for the suppressed thread.
        FNative->Hooked = FNative->Notification.NotificationHook(&FNative->HookToken) == Gdiplus::Ok;
    else
        FNative.reset();
}

GdiPlusSession::~GdiPlusSession() {
    if (!FNative)
        return;
    if (FNative->Hooked)
        FNative->Notification.NotificationUnhook(FNative->HookToken);
    Gdiplus::GdiplusShutdown(FNative->Token);
}

void Require(Gdiplus::GpStatus status) {
    if (status != Gdiplus::Ok)
        throw std::runtime_error("GDI+ failed with status " + std::to_string(status));
}

GdiPlusBitmap GdiPlusBitmapOver(std::uint8_t* topRow, int width, int height, int stride,
                                Gdiplus::PixelFormat format) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    Require(gdip::GdipCreateBitmapFromScan0(width, height, stride, format, topRow, &bitmap));
    return GdiPlusBitmap(bitmap);
}

GdiPlusGraphics GraphicsOn(const GdiPlusBitmap& bitmap) {
    Gdiplus::GpGraphics* graphics = nullptr;
    Require(gdip::GdipGetImageGraphicsContext(bitmap.get(), &graphics));
    return GdiPlusGraphics(graphics);
}

GdiPlusGraphics GraphicsOn(HDC canvas) {
    Gdiplus::GpGraphics* graphics = nullptr;
    Require(gdip::GdipCreateFromHDC(canvas, &graphics));
    return GdiPlusGraphics(graphics);
}

}  // namespace framclip
