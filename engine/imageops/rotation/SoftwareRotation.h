// Rotating a frame of any format with the nearest-neighbour and bilinear members.
#pragma once

#include "engine/imageops/rotation/Rotation.h"
#include "engine/imageops/rotation/RotationKernels.h"

namespace framclip {

// What a rotation takes from its converter.
struct RotationContext {
    Execution How;
    bool ResizeAlpha = false;                      // Whether the plain 32-bit blend keeps the fourth byte.
    const TOctreePalette* PaletteStore = nullptr;  // For bilinear RGB8: loaded with the source's palette.
};

// Null for a method or a format without a software member.
const RotationKernel* SelectRotationKernel(const ConstFrameView& source, const ConstFrameView& target,
                                           RotationMethod method, const RotationContext& context);

// Writes every pixel of `target`, or none when there is no member. The views do not overlap. Throws
// std::invalid_argument when their formats differ.
void RotateFrame(const ConstFrameView& source, const FrameView& target, const Rotation& rotation,
                 const RotationContext& context, TCSCJobKind kind = TCSCJobKind::RotateFrame);

}  // namespace framclip
