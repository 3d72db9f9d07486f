// The algorithm of the vector members of Depth.h.
#pragma once

#include "engine/kernels/Blocks.h"
#include "engine/kernels/simd/RgbVectors.h"

namespace framclip {
namespace {

// Handles one vector of pixels from column x on. No palette is passed to Load, unlike in the plain
// step, so this path does not serve RGB8.
template <class Simd, class From, class To>
void ChangeDepthStep(const SourceStrip& source, const TargetStrip& target, int x) {
    RgbVectors<Simd, To>::Store(target.Rows[0] + x * To::Bytes,
                                RgbVectors<Simd, From>::Load(source.Rows[0] + x * From::Bytes));
}

// A block is one row high and as wide as the pixel count of the tier's vectors, so x advances by
// whole vectors.
template <class Simd, class From, class To>
constexpr Kernel ChangeDepth = Blockwise<Simd, PixelVectors<Simd>::Count, 1, ChangeDepthStep<Simd, From, To>>;

}  // namespace
}  // namespace framclip
