/*
 * Rotates a bitmap into a new one, which then takes the old one's place. System methods go to GDI+
 * or PlgBlt first; when RotateBySystem returns false, because the method is a software one or the
 * system lacks it, RotateInSoftware draws the picture instead.
 */
#include "engine/imageops/rotation/Rotator.h"

#include <stdexcept>

#include "engine/base/BitmapView.h"
#include "engine/imageops/rotation/SystemRotation.h"

namespace framclip {
namespace {

void RotateInSoftware(const ConstFrameView& picture, const FrameView& target, Rotation rotation,
                      RotationContext context) {
    using enum RotationMethod;
    const RotationMethod asked = rotation.Method;
    // PlgBlt counts as nearest; the GDI+ modes other than nearest-neighbour all become Bilinear.
    rotation.Method =
        asked == Nearest || asked == GDIPlusNearestNeighbor || asked == PlgBlt ? Nearest : Bilinear;

    const Size plain = rotation.PlainRotationSize;
    // Matches the plain size either way round, such as 640 by 480 or 480 by 640. The settings
    // change only in this call's copy of the context.
    if (plain == picture.Extent() || plain == Size{picture.Height, picture.Width}) {
        context.How.Sets = {};
        context.ResizeAlpha = false;
    }
    RotateFrame(picture, target, rotation, context, TCSCJobKind::RotateImage);
}

}  // namespace

void Rotator::RotateImage(TBitmap& picture, const Rotation& rotation, const RotationContext& context) {
    if (rotation.Method > RotationMethod::PlgBlt)
        return;
    const Size size = RotatedSize({picture.Width(), picture.Height()}, rotation.Angle);
    if (!IsWorkableSize(size.Width, size.Height))
        throw std::length_error("Rotated size out of range");
    TBitmap target(size.Width, size.Height);
    if (!RotateBySystem(picture, target, rotation))
        RotateInSoftware(ViewOf(picture), ViewOf(target), rotation, context);
    picture = std::move(target);
}

bool Rotator::RotateBySystem(TBitmap& picture, TBitmap& target, const Rotation& rotation) {
    if (rotation.Method < RotationMethod::GDIPlusDefault)
        return false;
    // Comes before the session is made, so PlgBlt alone never starts GDI+.
    if (rotation.Method == RotationMethod::PlgBlt)
        return RotatePlgBlt(picture, target, rotation);
    if (!FGdiPlus)
        FGdiPlus.emplace();
    return RotateGDIPlus(picture, target, rotation, *FGdiPlus);
}

}  // namespace framclip
