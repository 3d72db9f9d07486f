/*
 * Instantiates the same dithering algorithms with MMX channel arithmetic. All of these kernels
 * write to the source as well as the target, so a caller that still needs the source must keep a
 * copy.
 */
#include "engine/kernels/dither/Dither.h"
#include "engine/kernels/dither/DitherRows.h"
#include "engine/kernels/dither/MmxChannels.h"

namespace framclip {
namespace {

// The matrix starts at the bottom: in a picture of 6 rows, the top row is step 5 and takes row 1
// of a 4x4 matrix, where the plain member uses row 0.
template <class Format, const auto& Matrix>
constexpr DitherKernel Ordered = DitherOrdered<MmxChannels, Format, Matrix, OrderedWalk::FromLastRowInPlace>;

}  // namespace

const DitherKernel RGB32ToRGB555Ordered4x4MMX = Ordered<Rgb555, Bayer4x4>;
const DitherKernel RGB32ToRGB565Ordered4x4MMX = Ordered<Rgb565, Bayer4x4>;
const DitherKernel RGB32ToRGB555Ordered8x8MMX = Ordered<Rgb555, Bayer8x8>;
const DitherKernel RGB32ToRGB565Ordered8x8MMX = Ordered<Rgb565, Bayer8x8>;

const DitherKernel RGB32ToRGB555FSHQMMX = DitherFinely<MmxChannels, Rgb555>;
const DitherKernel RGB32ToRGB565FSHQMMX = DitherFinely<MmxChannels, Rgb565>;
const DitherKernel RGB32ToRGB555FSMMX = DitherCoarsely<MmxChannels, Rgb555>;
const DitherKernel RGB32ToRGB565FSMMX = DitherCoarsely<MmxChannels, Rgb565>;

}  // namespace framclip
