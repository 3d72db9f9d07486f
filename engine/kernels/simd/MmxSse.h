// MMX with the integer instructions that SSE added to it, for files named ...MMXSSE.cpp.
#pragma once

#include <xmmintrin.h>

#include "engine/kernels/simd/Mmx.h"

namespace framclip {
namespace {

struct MmxSse : Mmx {
    // Rounds halves up.
    static Vector AverageU8(Vector a, Vector b) { return _mm_avg_pu8(a, b); }
};

}  // namespace
}  // namespace framclip
