// From one RGB depth to another, without dithering. Narrowing drops the low bits. Widening replicates the
// top bits, except in the fast twins to RGB32, which shift. All tiers of a kernel write the same bytes.
#pragma once

#include "engine/kernels/Kernel.h"

namespace framclip {

extern const Kernel RGB8ToRGB555;
extern const Kernel RGB8ToRGB565;
extern const Kernel RGB8ToRGB24;
extern const Kernel RGB8ToRGB32;

extern const Kernel RGB555ToRGB565, RGB555ToRGB565MMX;
extern const Kernel RGB555ToRGB24, RGB555ToRGB24MMX;
extern const Kernel RGB555ToRGB32, RGB555ToRGB32MMX, RGB555ToRGB32SSE2;
extern const Kernel RGB555ToRGB32HQ, RGB555ToRGB32HQMMX, RGB555ToRGB32HQSSE2;

extern const Kernel RGB565ToRGB555, RGB565ToRGB555MMX;
extern const Kernel RGB565ToRGB24, RGB565ToRGB24MMX;
extern const Kernel RGB565ToRGB32, RGB565ToRGB32MMX, RGB565ToRGB32SSE2;
extern const Kernel RGB565ToRGB32HQ, RGB565ToRGB32HQMMX, RGB565ToRGB32HQSSE2;

extern const Kernel RGB24ToRGB555, RGB24ToRGB555MMX;
extern const Kernel RGB24ToRGB565, RGB24ToRGB565MMX;
extern const Kernel RGB24ToRGB32, RGB24ToRGB32MMX, RGB24ToRGB32SSE2;

extern const Kernel RGB32ToRGB555, RGB32ToRGB555MMX;
extern const Kernel RGB32ToRGB565, RGB32ToRGB565MMX;
extern const Kernel RGB32ToRGB24, RGB32ToRGB24MMX;

// Copies between a 32-bit frame and the working format, alpha included.
extern const Kernel RGB32ToRGB32, RGB32ToARGB32, RGB32ToRGB32Copy, ARGB32ToRGB32;

}  // namespace framclip
