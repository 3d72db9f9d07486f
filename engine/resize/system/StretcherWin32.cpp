/*
 * Chooses the Windows stretcher for a resize method and holds the plain GDI one, which needs no
 * set-up and works on the two bitmaps' canvases.
 */
#include <windows.h>

#include <stdexcept>

#include "engine/resize/system/Stretcher.h"

namespace framclip {
namespace {

class GDIStretcher final : public Stretcher {
public:
    GDIStretcher(TBitmap& source, TBitmap& target) : FSource(source), FTarget(target) {}

    bool Stretch() override {
        const HDC canvas = FTarget.Canvas();
        // HALFTONE averages source pixels instead of dropping them. Windows asks for the brush
        // origin to be set after this mode, or the brushes may be misaligned.
        return SetStretchBltMode(canvas, HALFTONE) && SetBrushOrgEx(canvas, 0, 0, nullptr) &&
               StretchBlt(canvas, 0, 0, FTarget.Width(), FTarget.Height(), FSource.Canvas(), 0, 0,
                          FSource.Width(), FSource.Height(), SRCCOPY);
    }

private:
    TBitmap& FSource;
    TBitmap& FTarget;
};

}  // namespace

std::unique_ptr<Stretcher> CreateStretcher(const ResizeSettings& settings, TBitmap& source, TBitmap& target) {
    // A std::runtime_error from a constructor becomes null, the sign that the method is
    // unavailable; other exceptions pass through.
    try {
        switch (settings.Method) {
        case ResizeMethod::GDI: return std::make_unique<GDIStretcher>(source, target);
        case ResizeMethod::GDIPlus: return CreateGDIPlusStretcher(settings.GDIPlusResizeType, source, target);
        default:
            return CreateDirectDrawStretcher(settings.Method == ResizeMethod::DirectDrawVideoMemory, source,
                                             target);
        }
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace framclip
