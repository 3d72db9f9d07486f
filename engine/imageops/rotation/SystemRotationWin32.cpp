/*
 * Draws a rotated bitmap through GDI+ with a matrix, or through GDI's PlgBlt with three corner
 * points. Both paths first check that the service can do the job, and return false with the target
 * untouched if not; then they fill the background and draw the picture over it.
 */
#include <stdexcept>

#include "engine/base/BitmapView.h"
#include "engine/imageops/rotation/SystemRotation.h"
#include "engine/kernels/Fill.h"
#include "platform/os/GdiPlusHandles.h"

namespace framclip {
namespace {

void FillBackground(TBitmap& target, ColorValue color, Pixel32 alpha) {
    // With clNone the target keeps the contents it was created with. Rows of 32-bit pixels have no
    // padding, so one run covers them all.
    if (color != clNone)
        FillDWord({target.Bits(), std::size_t{4} * target.Width() * target.Height()},
                  ColorToRGBQuad(color) | alpha);
}

GdiPlusBitmap Over(TBitmap& bitmap, Gdiplus::PixelFormat format) {
    // Puts the top row first, as GDI+ reads rows downwards from the address it is given.
    const FrameView view = ViewOf(bitmap).InRowOrder(true);
    return GdiPlusBitmapOver(view.Pixels.Data, view.Width, view.Height, view.Pixels.Stride, format);
}

// Takes the picture's middle to the target's, and turns it there.
GdiPlusMatrix RotationMatrix(const TBitmap& picture, const TBitmap& target, Turn turn) {
    const std::int64_t cos = turn.RotationCos;
    const std::int64_t sin = turn.RotationSin;
    const std::int64_t one = Turn::One;
    // These offsets bring the two middles together. For a quarter turn (cos 0, sin One) of 8 by 4
    // into 4 by 8, left is (4 - 4) / 2 = 0 and top is (8 + 8) / 2 = 8, in units of One, so the
    // picture's top right corner (8, 0) lands on (0, 0).
    const std::int64_t left = (one * target.Width() - cos * picture.Width() - sin * picture.Height()) / 2;
    const std::int64_t top = (one * target.Height() + sin * picture.Width() - cos * picture.Height()) / 2;
    const auto real = [](std::int64_t fixed) { return static_cast<float>(fixed) / Turn::One; };
    Gdiplus::GpMatrix* matrix = nullptr;
    Require(
        gdip::GdipCreateMatrix2(real(cos), real(-sin), real(sin), real(cos), real(left), real(top), &matrix));
    return GdiPlusMatrix(matrix);
}

void DrawParallelogram(TBitmap& picture, TBitmap& target, Turn turn) {
    const auto [a, b, c] = RotationPoints(ViewOf(picture).Extent(), ViewOf(target).Extent(), turn);
    const POINT corners[] = {{a.X, a.Y}, {b.X, b.Y}, {c.X, c.Y}};
    if (!PlgBlt(target.Canvas(), corners, picture.Canvas(), 0, 0, picture.Width(), picture.Height(), nullptr,
                0, 0))
        throw std::runtime_error("PlgBlt failed");
}

// Wine's PlgBlt reports success but only stretches, so try it: a quarter turn takes the right half to the
// top.
bool PlgBltCanTurn() {
    TBitmap picture(8, 8), turned(8, 8);
    PatBlt(picture.Canvas(), 4, 0, 4, 8, WHITENESS);
    DrawParallelogram(picture, turned, {0, Turn::One});
    // After a true turn the white columns 4 to 7 fill rows 0 to 3, which hold this pixel; after a
    // stretch it still lies in the left half, which was not whitened.
    return GetPixel(turned.Canvas(), 1, 2) == RGB(255, 255, 255);
}

}  // namespace

bool RotateGDIPlus(TBitmap& picture, TBitmap& target, const Rotation& rotation,
                   const GdiPlusSession& session) {
    if (!session.Started())
        return false;
    FillBackground(target, rotation.Background, OpaqueAlpha);
    // This format ignores the fourth byte, so the picture draws as opaque whatever that byte
    // holds.
    const GdiPlusBitmap from = Over(picture, PixelFormat32bppRGB);
    const GdiPlusBitmap to = Over(target, PixelFormat32bppPARGB);
    const GdiPlusGraphics graphics = GraphicsOn(to);
    // Relies on the GDI+ methods standing in the order of Gdiplus::InterpolationMode, with
    // GDIPlusDefault matching its 0.
    const int mode = static_cast<int>(rotation.Method) - static_cast<int>(RotationMethod::GDIPlusDefault);
    Require(gdip::GdipSetInterpolationMode(graphics.get(), static_cast<Gdiplus::InterpolationMode>(mode)));
    // Whole coordinates are then the corners of pixels, as the matrix takes them to be.
    Require(gdip::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf));
    Require(
        gdip::GdipSetWorldTransform(graphics.get(), RotationMatrix(picture, target, rotation.Angle).get()));
    Require(gdip::GdipDrawImageRectI(graphics.get(), from.get(), 0, 0, picture.Width(), picture.Height()));
    return true;
}

bool RotatePlgBlt(TBitmap& picture, TBitmap& target, const Rotation& rotation) {
    if (rotation.Angle.RotationSin != 0 && !PlgBltCanTurn())
        return false;
    FillBackground(target, rotation.Background, 0);
    DrawParallelogram(picture, target, rotation.Angle);
    return true;
}

}  // namespace framclip
