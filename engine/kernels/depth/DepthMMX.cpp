/*
 * Instantiates the shared vector algorithm with MMX registers for each depth change that has a
 * plain member, except those from RGB8 and the 32-bit copies.
 */
#include "engine/kernels/depth/Depth.h"
#include "engine/kernels/depth/DepthVector.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {

const Kernel RGB555ToRGB565MMX = ChangeDepth<Mmx, Rgb555, Rgb565>;
const Kernel RGB555ToRGB24MMX = ChangeDepth<Mmx, Rgb555, Rgb24>;
// The shifting source has to match the plain RGB555ToRGB32, since all tiers write the same bytes:
// a field of 31 gives 248 here and 255 in the HQ member below.
const Kernel RGB555ToRGB32MMX = ChangeDepth<Mmx, Rgb555Shifted, Rgb32>;
const Kernel RGB555ToRGB32HQMMX = ChangeDepth<Mmx, Rgb555, Rgb32>;

const Kernel RGB565ToRGB555MMX = ChangeDepth<Mmx, Rgb565, Rgb555>;
const Kernel RGB565ToRGB24MMX = ChangeDepth<Mmx, Rgb565, Rgb24>;
const Kernel RGB565ToRGB32MMX = ChangeDepth<Mmx, Rgb565Shifted, Rgb32>;
const Kernel RGB565ToRGB32HQMMX = ChangeDepth<Mmx, Rgb565, Rgb32>;

const Kernel RGB24ToRGB555MMX = ChangeDepth<Mmx, Rgb24, Rgb555>;
const Kernel RGB24ToRGB565MMX = ChangeDepth<Mmx, Rgb24, Rgb565>;
const Kernel RGB24ToRGB32MMX = ChangeDepth<Mmx, Rgb24, Rgb32>;

const Kernel RGB32ToRGB555MMX = ChangeDepth<Mmx, Rgb32, Rgb555>;
const Kernel RGB32ToRGB565MMX = ChangeDepth<Mmx, Rgb32, Rgb565>;
const Kernel RGB32ToRGB24MMX = ChangeDepth<Mmx, Rgb32, Rgb24>;

}  // namespace framclip
