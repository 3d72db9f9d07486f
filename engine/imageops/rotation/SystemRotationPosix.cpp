/*
 * Returns false for both system rotations, so that Rotator draws in software instead.
 */
#include "engine/imageops/rotation/SystemRotation.h"

namespace framclip {

bool RotateGDIPlus(TBitmap&, TBitmap&, const Rotation&, const GdiPlusSession&) {
    return false;
}

bool RotatePlgBlt(TBitmap&, TBitmap&, const Rotation&) {
    return false;
}

}  // namespace framclip
