/*
 * Converts packed RGB depths one pixel at a time: a template loads a pixel through the source
 * format's policy, carries it as a Pixel32 and stores it through the target's. The source policy
 * decides how short fields widen, and the target policy drops the bits that do not fit. The four
 * names between 32-bit formats bypass this path and share one copying function.
 */
#include "engine/kernels/depth/Depth.h"

#include "engine/kernels/Blocks.h"
#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

template <class From, class To>
void ChangeDepthStep(const SourceStrip& source, const TargetStrip& target, int x) {
    // x counts pixels, so each side scales it by its own pixel size: from RGB24 to RGB565, x = 4
    // reads at byte 12 and writes at byte 8.
    To::Store(target.Rows[0] + x * To::Bytes, From::Load(source.Rows[0] + x * From::Bytes, source.Colors));
}

template <class From, class To>
constexpr Kernel ChangeDepth = Blockwise<Plain, 1, 1, ChangeDepthStep<From, To>>;

void Copy(ConstFrameView source, FrameView target) {
    CopyPixels(source, target);
}

}  // namespace

const Kernel RGB8ToRGB555 = ChangeDepth<Rgb8, Rgb555>;
const Kernel RGB8ToRGB565 = ChangeDepth<Rgb8, Rgb565>;
const Kernel RGB8ToRGB24 = ChangeDepth<Rgb8, Rgb24>;
const Kernel RGB8ToRGB32 = ChangeDepth<Rgb8, Rgb32>;

// Green gains a bit, so the replicating source shows: a full field of 31 widens to 255 and packs
// to 63, where shifting would give 248 and then 62.
const Kernel RGB555ToRGB565 = ChangeDepth<Rgb555, Rgb565>;
const Kernel RGB555ToRGB24 = ChangeDepth<Rgb555, Rgb24>;
const Kernel RGB555ToRGB32 = ChangeDepth<Rgb555Shifted, Rgb32>;
const Kernel RGB555ToRGB32HQ = ChangeDepth<Rgb555, Rgb32>;

const Kernel RGB565ToRGB555 = ChangeDepth<Rgb565, Rgb555>;
const Kernel RGB565ToRGB24 = ChangeDepth<Rgb565, Rgb24>;
const Kernel RGB565ToRGB32 = ChangeDepth<Rgb565Shifted, Rgb32>;
const Kernel RGB565ToRGB32HQ = ChangeDepth<Rgb565, Rgb32>;

const Kernel RGB24ToRGB555 = ChangeDepth<Rgb24, Rgb555>;
const Kernel RGB24ToRGB565 = ChangeDepth<Rgb24, Rgb565>;
// Rgb24 loads alpha 0 and Rgb32 stores all four bytes, so the target's fourth byte becomes 0.
const Kernel RGB24ToRGB32 = ChangeDepth<Rgb24, Rgb32>;

const Kernel RGB32ToRGB555 = ChangeDepth<Rgb32, Rgb555>;
const Kernel RGB32ToRGB565 = ChangeDepth<Rgb32, Rgb565>;
const Kernel RGB32ToRGB24 = ChangeDepth<Rgb32, Rgb24>;

// Each name is a variable of its own, so the addresses still differ although all four hold the
// same function.
const Kernel RGB32ToRGB32 = Copy;
const Kernel RGB32ToARGB32 = Copy;
const Kernel RGB32ToRGB32Copy = Copy;
const Kernel ARGB32ToRGB32 = Copy;

}  // namespace framclip
