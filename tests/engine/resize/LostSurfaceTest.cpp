// A test cannot lock the screen, so this one makes the system's DirectDraw behave as if that had happened.
#include <windows.h>

#include <ddraw.h>
#include <wrl/client.h>

#include <utility>

#include "engine/base/BitmapView.h"
#include "tests/engine/resize/ResizeSetUp.h"

namespace framclip::test {
namespace {

using Microsoft::WRL::ComPtr;

// While it lives, replaces a method of every object that shares the method table of `object`.
template <class Method>
class ReplacedMethod {
public:
    // A COM object starts with a pointer to its method table, so one dereference gives the table
    // and the slot number selects the entry to overwrite.
    ReplacedMethod(IUnknown* object, int slot, Method* replacement)
        : FSlot(*reinterpret_cast<Method***>(object) + slot) {
        Real = Exchange(replacement);
    }
    ~ReplacedMethod() { Exchange(Real); }

    // Static because the replacement is a plain function without access to this object. There is
    // one per signature, so two methods of the same type cannot be replaced at the same time.
    static inline Method* Real;

private:
    // The table may lie in read-only memory, so its protection is lifted around the swap. The last
    // call passes a variable for the old protection because VirtualProtect fails without one.
    Method* Exchange(Method* method) {
        DWORD protection = 0;
        VirtualProtect(FSlot, sizeof *FSlot, PAGE_EXECUTE_READWRITE, &protection);
        method = std::exchange(*FSlot, method);
        VirtualProtect(FSlot, sizeof *FSlot, protection, &protection);
        return method;
    }

    Method** FSlot;
};

// Slots count from zero, and the three methods of IUnknown come first in both interfaces.
constexpr int BltSlot = 5;
constexpr int RestoreAllSurfacesSlot = 25;
// Just more blits than the test makes; the counter still runs down.
constexpr int Never = 1000;

int BltsUntilLost = Never;
bool Restorable = true;

// At zero the counter stays there, so further blits keep failing until RestoreAllSurfaces resets
// it.
HRESULT WINAPI Blt(void* self, RECT* to, void* source, RECT* from, DWORD flags, DDBLTFX* effects) {
    if (BltsUntilLost == 0)
        return DDERR_SURFACELOST;
    --BltsUntilLost;
    return ReplacedMethod<decltype(Blt)>::Real(self, to, source, from, flags, effects);
}

// Nothing was really lost, so resetting the counter is the whole restoration and the real method
// is not called.
HRESULT WINAPI RestoreAllSurfaces(void*) {
    if (!Restorable)
        return DDERR_WRONGMODE;
    BltsUntilLost = Never;
    return DD_OK;
}

constexpr Rect From{0, 0, 60, 40}, To{0, 0, 100, 70};

TestFrame ResizedNoise(TRGBColorSpace& converter) {
    TestFrame frame = TestFrame::Noise({FormatCode::RGB32, To.Width(), To.Height()});
    TBitmap bitmap(To.Width(), To.Height());
    CopyPixels(frame.View(), ViewOf(bitmap));
    converter.ResizeImage(bitmap);
    CopyPixels(ViewOf(bitmap), frame.View());
    return frame;
}

TEST(LostSurface, IsRestoredOrElseSoftwareResizesThatFrame) {
    ComPtr<IDirectDraw7> directDraw;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(directDraw.GetAddressOf()),
                                 IID_IDirectDraw7, nullptr),
              DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwWidth = description.dwHeight = 8;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ComPtr<IDirectDrawSurface7> surface;
    ASSERT_EQ(directDraw->CreateSurface(&description, surface.GetAddressOf(), nullptr), DD_OK);
    // The small surface and its DirectDraw object serve only to reach the method tables that the
    // converter's objects share. Both guards are destroyed before the objects whose tables they
    // patched.
    const ReplacedMethod blt(surface.Get(), BltSlot, Blt);
    const ReplacedMethod restore(directDraw.Get(), RestoreAllSurfacesSlot, RestoreAllSurfaces);

    TestConverter converter;
    converter.SetResizeAlpha(true);
    Prepare(converter, ResizeMethod::BiLinear, From, To);
    const TestFrame bySoftware = ResizedNoise(converter);
    Prepare(converter, ResizeMethod::DirectDrawVideoMemory, From, To);
    const TestFrame bySystem = ResizedNoise(converter);
    // If both methods gave the same pixels, the checks below could not tell which one had produced
    // a frame.
    ASSERT_FALSE(SamePixels(bySystem.View(), bySoftware.View()));

    // A frame takes two blits: its alpha, then its colours.
    for (const int blts : {0, 1}) {
        SCOPED_TRACE(blts);
        BltsUntilLost = blts;
        Restorable = false;
        // With one blit allowed, the alpha is already done when the loss shows, and software still
        // has to deliver the complete frame.
        EXPECT_TRUE(SamePixels(ResizedNoise(converter).View(), bySoftware.View()));
        Restorable = true;
        // The counter is at zero by now, so this frame begins with a lost surface and has to
        // recover through the restore.
        EXPECT_TRUE(SamePixels(ResizedNoise(converter).View(), bySystem.View()));
    }
}

}  // namespace
}  // namespace framclip::test
