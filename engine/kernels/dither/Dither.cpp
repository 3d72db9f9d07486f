/*
 * Instantiates the dithering algorithms with plain channel arithmetic and picks a kernel for a
 * conversion. The ordered members only read the source, while the error-diffusing ones use it as
 * their error buffer and change it. Selection narrows by target format, then method, then matrix
 * or quality, and last by tier.
 */
#include "engine/kernels/dither/Dither.h"

#include "engine/kernels/dither/DitherRows.h"
#include "engine/kernels/dither/PlainChannels.h"

namespace framclip {
namespace {

// Adds a threshold before the low bits are dropped: a channel of 100 meeting threshold 13 becomes
// 113 and packs to 14 instead of 12.
template <class Format, const auto& Matrix>
constexpr DitherKernel Ordered = DitherOrdered<PlainChannels, Format, Matrix, OrderedWalk::FromFirstRow>;

}  // namespace

const DitherKernel RGB32ToRGB555Ordered4x4 = Ordered<Rgb555, Bayer4x4>;
const DitherKernel RGB32ToRGB565Ordered4x4 = Ordered<Rgb565, Bayer4x4>;
const DitherKernel RGB32ToRGB555Ordered8x8 = Ordered<Rgb555, Bayer8x8>;
const DitherKernel RGB32ToRGB565Ordered8x8 = Ordered<Rgb565, Bayer8x8>;

// Shares are rounded to nearest: an error of 6 hands 42 sixteenths to the right, which is 3 here
// and 2 in the MMX member.
const DitherKernel RGB32ToRGB555FSHQ = DitherFinely<PlainChannels, Rgb555>;
const DitherKernel RGB32ToRGB565FSHQ = DitherFinely<PlainChannels, Rgb565>;
const DitherKernel RGB32ToRGB555FS = DitherCoarsely<PlainChannels, Rgb555>;
const DitherKernel RGB32ToRGB565FS = DitherCoarsely<PlainChannels, Rgb565>;

const DitherKernel* SelectDitherKernel(FormatCode target, const DitherOptions& options, InstructionSets sets,
                                       bool mmxFits) {
    using Members = const DitherKernel* const[2][2];  // By format, then by tier.
    // The tables hold addresses of the named kernels, so the result can be compared with a name.
    static constexpr Members Ordered4x4 = {{&RGB32ToRGB555Ordered4x4, &RGB32ToRGB555Ordered4x4MMX},
                                           {&RGB32ToRGB565Ordered4x4, &RGB32ToRGB565Ordered4x4MMX}};
    static constexpr Members Ordered8x8 = {{&RGB32ToRGB555Ordered8x8, &RGB32ToRGB555Ordered8x8MMX},
                                           {&RGB32ToRGB565Ordered8x8, &RGB32ToRGB565Ordered8x8MMX}};
    static constexpr Members Fine = {{&RGB32ToRGB555FSHQ, &RGB32ToRGB555FSHQMMX},
                                     {&RGB32ToRGB565FSHQ, &RGB32ToRGB565FSHQMMX}};
    static constexpr Members Coarse = {{&RGB32ToRGB555FS, &RGB32ToRGB555FSMMX},
                                       {&RGB32ToRGB565FS, &RGB32ToRGB565FSMMX}};

    // Must come before pick, which takes any format other than RGB565 for RGB555.
    if (target != FormatCode::RGB555 && target != FormatCode::RGB565)
        return nullptr;
    const auto pick = [&](Members& members) {
        // The two conditions serve as indices 0 and 1: RGB565 with usable MMX reads [1][1].
        return members[target == FormatCode::RGB565][mmxFits && sets.Allows(Tier::MMX)];
    };
    switch (options.Type) {
    case DitheringType::Ordered:
        return pick(options.Matrix == OrderedDitherMatrix::Bayer4x4 ? Ordered4x4 : Ordered8x8);
    // Only Fast selects the coarse diffusion; every other quality gets the fine one.
    case DitheringType::FloydSteinberg: return pick(options.Quality == QualityLevel::Fast ? Coarse : Fine);
    default: return nullptr;
    }
}

}  // namespace framclip
