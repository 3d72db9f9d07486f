/*
 * Stretches one bitmap over another by way of two offscreen DirectDraw surfaces. The constructor
 * loads the library, makes the DirectDraw object and then both surfaces, and throws when a step
 * fails. Stretch copies the source bitmap to its surface, blits that over the destination surface
 * and copies the result back to the target bitmap.
 */
#include <windows.h>

#include <ddraw.h>
#include <wrl/client.h>

#include <stdexcept>
#include <string>

#include "engine/resize/system/Stretcher.h"
#include "platform/os/Win32Handles.h"

namespace framclip {
namespace {

using Microsoft::WRL::ComPtr;
using Library = OwnedHandle<HMODULE, FreeLibrary>;

void Require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("DirectDraw is not available");
}

// Not an import: it brings the display driver along, which the other methods can do without. The full
// path keeps a file of that name beside the player or the film out of the process.
Library LoadDirectDraw() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // Zero means failure. A length of MAX_PATH or more is the size that would have been needed,
    // and then the folder was not written.
    Require(length > 0 && length < MAX_PATH);
    Library library(LoadLibraryW((std::wstring(folder) + L"\\ddraw.dll").c_str()));
    Require(library != nullptr);
    return library;
}

enum class Direction { ToSurface, ToBitmap };

// The DC is held just for the copy, because the surface cannot be blitted until it is released.
HRESULT Transfer(TBitmap& bitmap, IDirectDrawSurface7& surface, Direction direction) {
    HDC surfaceDC = nullptr;
    if (const HRESULT result = surface.GetDC(&surfaceDC); FAILED(result))
        return result;
    const bool toSurface = direction == Direction::ToSurface;
    const bool copied = BitBlt(toSurface ? surfaceDC : bitmap.Canvas(), 0, 0, bitmap.Width(), bitmap.Height(),
                               toSurface ? bitmap.Canvas() : surfaceDC, 0, 0, SRCCOPY);
    const HRESULT released = surface.ReleaseDC(surfaceDC);
    // A failed release comes first, as its code may be the DDERR_SURFACELOST that Stretch looks
    // for. BitBlt reports no HRESULT, so its failure alone becomes E_FAIL, which is not retried.
    return copied || FAILED(released) ? released : E_FAIL;
}

class DirectDrawStretcher final : public Stretcher {
public:
    DirectDrawStretcher(bool videoMemory, TBitmap& source, TBitmap& target)
        : FSource(source), FTarget(target), FLibrary(LoadDirectDraw()) {
        const auto create = reinterpret_cast<decltype(&DirectDrawCreate)>(
            reinterpret_cast<void*>(GetProcAddress(FLibrary.get(), "DirectDrawCreate")));
        ComPtr<IDirectDraw> first;
        Require(create && SUCCEEDED(create(nullptr, first.GetAddressOf(), nullptr)));
        // DirectDrawCreate hands out the oldest interface, so version 7 has to be queried from it.
        // FDirectDraw keeps its own reference after `first` is gone.
        Require(SUCCEEDED(
            first->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(FDirectDraw.GetAddressOf()))));
        // Must come before the surfaces, which cannot be created until a cooperative level is set.
        // The normal level needs no window.
        Require(SUCCEEDED(FDirectDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL | DDSCL_NOWINDOWCHANGES)));
        FSourceSurface = CreateSurface(source, videoMemory);
        FDestSurface = CreateSurface(target, videoMemory);
    }

    // Surfaces are lost when the screen is locked or another program takes the display.
    bool Stretch() override {
        HRESULT result = RoundTrip();
        // Restored surfaces come back without their contents, so the whole trip is repeated from
        // the source bitmap on. This happens once; a second loss makes this frame fail.
        if (result == DDERR_SURFACELOST && SUCCEEDED(FDirectDraw->RestoreAllSurfaces()))
            result = RoundTrip();
        return SUCCEEDED(result);
    }

private:
    ComPtr<IDirectDrawSurface7> CreateSurface(const TBitmap& like, bool videoMemory) {
        DDSURFACEDESC2 description{};
        description.dwSize = sizeof description;
        // With no pixel format given, the surface takes that of the display mode, and BitBlt
        // converts on the way in and out.
        description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        description.dwWidth = like.Width();
        description.dwHeight = like.Height();
        description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE |
                                     (videoMemory ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
        ComPtr<IDirectDrawSurface7> surface;
        Require(SUCCEEDED(FDirectDraw->CreateSurface(&description, surface.GetAddressOf(), nullptr)));
        return surface;
    }

    HRESULT RoundTrip() {
        DDBLTFX effects{};
        effects.dwSize = sizeof effects;
        HRESULT result = Transfer(FSource, *FSourceSurface.Get(), Direction::ToSurface);
        // Null rectangles mean the whole surfaces, so their difference in size does the
        // stretching. DDBLT_WAIT waits for a busy blitter instead of failing.
        if (SUCCEEDED(result))
            result =
                FDestSurface->Blt(nullptr, FSourceSurface.Get(), nullptr, DDBLT_WAIT | DDBLT_DDFX, &effects);
        if (SUCCEEDED(result))
            result = Transfer(FTarget, *FDestSurface.Get(), Direction::ToBitmap);
        return result;
    }

    TBitmap& FSource;
    TBitmap& FTarget;
    // Released from the last to the first.
    Library FLibrary;
    // The code behind these objects lives in the library, so they must stay declared after it.
    // That also holds when the constructor throws halfway.
    ComPtr<IDirectDraw7> FDirectDraw;
    ComPtr<IDirectDrawSurface7> FDestSurface;
    ComPtr<IDirectDrawSurface7> FSourceSurface;
};

}  // namespace

std::unique_ptr<Stretcher> CreateDirectDrawStretcher(bool videoMemory, TBitmap& source, TBitmap& target) {
    return std::make_unique<DirectDrawStretcher>(videoMemory, source, target);
}

}  // namespace framclip
