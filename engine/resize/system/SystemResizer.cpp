/*
 * Resizes 32-bit pictures through two bitmaps of its own: the source is copied in, stretched by
 * the system and copied out. When alpha is wanted, a pass before that stretches it as a grey
 * picture and keeps the result in FAlpha. The target is written after the last step that can fail.
 */
#include "engine/resize/system/SystemResizer.h"

#include <algorithm>

#include "engine/base/BitmapView.h"
#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

// Grey has the same value in all three colours, so one of them is enough to read it back.
constexpr int GreenByte = 1;
constexpr int AlphaByte = 3;

// Reads the first pixel before looping, so the picture must not be empty.
bool HasOneAlpha(const ConstFrameView& picture) {
    const std::uint8_t first = picture.Pixels.Data[AlphaByte];
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            if (picture.Pixels.Row(y)[4 * x + AlphaByte] != first)
                return false;
        }
    }
    return true;
}

// `to` runs on from row to row, which fits because 32-bit bitmap rows have no padding.
void PaintAlphaAsGrey(const ConstFrameView& picture, std::uint8_t* to) {
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x, to += 4) {
            const int alpha = picture.Pixels.Row(y)[4 * x + AlphaByte];
            Rgb32::Store(to, MakePixel(alpha, alpha, alpha));
        }
    }
}

}  // namespace

std::unique_ptr<SystemResizer> SystemResizer::Create(const ResizeSettings& settings) {
    std::unique_ptr<SystemResizer> resizer(new SystemResizer(settings));
    // The move must be spelled out, since a conditional expression does not move a local by
    // itself.
    return resizer->FStretcher ? std::move(resizer) : nullptr;
}

SystemResizer::SystemResizer(const ResizeSettings& settings)
    : FSourceBitmap(settings.SourceRect.Width(), settings.SourceRect.Height()),
      FDestBitmap(settings.DestRect.Width(), settings.DestRect.Height()),
      FAlpha(settings.ResizeAlpha ? FDestBitmap.Width() * FDestBitmap.Height() : 0),
      FStretcher(CreateStretcher(settings, FSourceBitmap, FDestBitmap)) {}

bool SystemResizer::Resize(const ConstFrameView& source, const FrameView& target) {
    // Alpha goes first because it uses the same two bitmaps and would overwrite the stretched
    // colours.
    if (!FAlpha.empty() && !StretchAlpha(source))
        return false;
    CopyPixels(source, ViewOf(FSourceBitmap));
    if (!FStretcher->Stretch())
        return false;

    const FrameView result = ViewOf(FDestBitmap);
    std::uint8_t* pixel = result.Pixels.Data;
    // Without ResizeAlpha this loop does not run, and the fourth byte stays as the system left it.
    for (const std::uint8_t alpha : FAlpha) {
        pixel[AlphaByte] = alpha;
        pixel += 4;
    }
    CopyPixels(result, target);
    return true;
}

// No system method can be trusted with the fourth byte, so alpha makes the trip as a grey picture.
bool SystemResizer::StretchAlpha(const ConstFrameView& source) {
    // Stretching a constant gives the same constant, so an opaque picture is filled with 255 and
    // spared a second stretch.
    if (HasOneAlpha(source)) {
        std::ranges::fill(FAlpha, source.Pixels.Data[AlphaByte]);
        return true;
    }
    PaintAlphaAsGrey(source, FSourceBitmap.Bits());
    if (!FStretcher->Stretch())
        return false;
    const std::uint8_t* pixel = FDestBitmap.Bits();
    for (std::uint8_t& alpha : FAlpha) {
        alpha = pixel[GreenByte];
        pixel += 4;
    }
    return true;
}

}  // namespace framclip
