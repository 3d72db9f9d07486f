// From RGB to YUV. Of the pixels that share a chroma sample a fast member takes one, and its HQ twin all.
//
//                       plain                                    MMX and SSE2
//     white             Y 235: every term is rounded             Y 234: the sum is rounded down
//     16-bit fields     widened by shifting                      widened by replication
//     fast chroma       the last pixel in memory                 the first
//     HQ chroma         a running mean: 1/8, 1/8, 1/4, 1/2       equal weights
#pragma once

#include "engine/kernels/Kernel.h"

namespace framclip {

// A const at namespace scope is local to its source file unless declared extern first, so the
// files that define these kernels must include this header. The 8-bit kernels have no vector
// members, and code that picks by instruction set has to fall back to the plain ones.
extern const Kernel RGB8ToUYVY, RGB8ToUYVYHQ;
extern const Kernel RGB8ToYUY2, RGB8ToYUY2HQ;
extern const Kernel RGB8ToYVYU, RGB8ToYVYUHQ;
// Four pixels share a chroma sample in the 4:2:0 targets, and the HQ weights listed above belong
// to these. In the packed targets two pixels share one, and each weighs 1/2.
extern const Kernel RGB8ToPlanar, RGB8ToPlanarHQ;
extern const Kernel RGB8ToNV12, RGB8ToNV12HQ;

// The members of a row are not interchangeable bit for bit: the plain one differs from the vector
// ones in rounding, in field widening and in the pixel that gives the chroma.
extern const Kernel RGB555ToUYVY, RGB555ToUYVYMMX, RGB555ToUYVYSSE2;
extern const Kernel RGB555ToUYVYHQ, RGB555ToUYVYHQMMX, RGB555ToUYVYHQSSE2;
extern const Kernel RGB555ToYUY2, RGB555ToYUY2MMX, RGB555ToYUY2SSE2;
extern const Kernel RGB555ToYUY2HQ, RGB555ToYUY2HQMMX, RGB555ToYUY2HQSSE2;
extern const Kernel RGB555ToYVYU, RGB555ToYVYUMMX, RGB555ToYVYUSSE2;
extern const Kernel RGB555ToYVYUHQ, RGB555ToYVYUHQMMX, RGB555ToYVYUHQSSE2;
extern const Kernel RGB555ToPlanar, RGB555ToPlanarMMX, RGB555ToPlanarSSE2;
extern const Kernel RGB555ToPlanarHQ, RGB555ToPlanarHQMMX, RGB555ToPlanarHQSSE2;
extern const Kernel RGB555ToNV12, RGB555ToNV12MMX, RGB555ToNV12SSE2;
// For chroma values 10, 20 above 30, 40 the vector members average 15 and 35 to 25, where the
// plain running mean ends at 31.
extern const Kernel RGB555ToNV12HQ, RGB555ToNV12HQMMX, RGB555ToNV12HQSSE2;

// Green has 6 bits here: a full 63 widens to 252 by shifting and to 255 by replication.
extern const Kernel RGB565ToUYVY, RGB565ToUYVYMMX, RGB565ToUYVYSSE2;
extern const Kernel RGB565ToUYVYHQ, RGB565ToUYVYHQMMX, RGB565ToUYVYHQSSE2;
extern const Kernel RGB565ToYUY2, RGB565ToYUY2MMX, RGB565ToYUY2SSE2;
extern const Kernel RGB565ToYUY2HQ, RGB565ToYUY2HQMMX, RGB565ToYUY2HQSSE2;
extern const Kernel RGB565ToYVYU, RGB565ToYVYUMMX, RGB565ToYVYUSSE2;
extern const Kernel RGB565ToYVYUHQ, RGB565ToYVYUHQMMX, RGB565ToYVYUHQSSE2;
extern const Kernel RGB565ToPlanar, RGB565ToPlanarMMX, RGB565ToPlanarSSE2;
extern const Kernel RGB565ToPlanarHQ, RGB565ToPlanarHQMMX, RGB565ToPlanarHQSSE2;
extern const Kernel RGB565ToNV12, RGB565ToNV12MMX, RGB565ToNV12SSE2;
extern const Kernel RGB565ToNV12HQ, RGB565ToNV12HQMMX, RGB565ToNV12HQSSE2;

// Channels are whole bytes from here on, so nothing is widened, and plain and vector members
// differ only in rounding and in the choice of chroma.
extern const Kernel RGB24ToUYVY, RGB24ToUYVYMMX, RGB24ToUYVYSSE2;
extern const Kernel RGB24ToUYVYHQ, RGB24ToUYVYHQMMX, RGB24ToUYVYHQSSE2;
extern const Kernel RGB24ToYUY2, RGB24ToYUY2MMX, RGB24ToYUY2SSE2;
extern const Kernel RGB24ToYUY2HQ, RGB24ToYUY2HQMMX, RGB24ToYUY2HQSSE2;
extern const Kernel RGB24ToYVYU, RGB24ToYVYUMMX, RGB24ToYVYUSSE2;
extern const Kernel RGB24ToYVYUHQ, RGB24ToYVYUHQMMX, RGB24ToYVYUHQSSE2;
extern const Kernel RGB24ToPlanar, RGB24ToPlanarMMX, RGB24ToPlanarSSE2;
extern const Kernel RGB24ToPlanarHQ, RGB24ToPlanarHQMMX, RGB24ToPlanarHQSSE2;
extern const Kernel RGB24ToNV12, RGB24ToNV12MMX, RGB24ToNV12SSE2;
extern const Kernel RGB24ToNV12HQ, RGB24ToNV12HQMMX, RGB24ToNV12HQSSE2;

extern const Kernel RGB32ToUYVY, RGB32ToUYVYMMX, RGB32ToUYVYSSE2;
extern const Kernel RGB32ToUYVYHQ, RGB32ToUYVYHQMMX, RGB32ToUYVYHQSSE2;
extern const Kernel RGB32ToYUY2, RGB32ToYUY2MMX, RGB32ToYUY2SSE2;
extern const Kernel RGB32ToYUY2HQ, RGB32ToYUY2HQMMX, RGB32ToYUY2HQSSE2;
extern const Kernel RGB32ToYVYU, RGB32ToYVYUMMX, RGB32ToYVYUSSE2;
extern const Kernel RGB32ToYVYUHQ, RGB32ToYVYUHQMMX, RGB32ToYVYUHQSSE2;
// YV12 and I420 have separate names but the same code behind them; a change to one conversion
// changes the other.
extern const Kernel RGB32ToYV12, RGB32ToYV12MMX, RGB32ToYV12SSE2;
extern const Kernel RGB32ToYV12HQ, RGB32ToYV12HQMMX, RGB32ToYV12HQSSE2;
extern const Kernel RGB32ToI420, RGB32ToI420MMX, RGB32ToI420SSE2;
extern const Kernel RGB32ToI420HQ, RGB32ToI420HQMMX, RGB32ToI420HQSSE2;
extern const Kernel RGB32ToNV12, RGB32ToNV12MMX, RGB32ToNV12SSE2;
extern const Kernel RGB32ToNV12HQ, RGB32ToNV12HQMMX, RGB32ToNV12HQSSE2;

}  // namespace framclip
