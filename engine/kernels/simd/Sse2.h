// The SSE2 policy, for files named ...SSE2.cpp. No access needs alignment.
#pragma once

#include <emmintrin.h>

#include "engine/kernels/simd/Plain.h"

namespace framclip {
namespace {

// The operations of Mmx on twice the width, so a template written against one compiles with the
// other unless it asks for a certain size, as the Rgb24 Store does.
struct Sse2 {
    using Vector = __m128i;
    static constexpr int Bytes = 16;

    static Vector Zero() { return _mm_setzero_si128(); }
    static Vector Load(const void* from) { return _mm_loadu_si128(static_cast<const __m128i_u*>(from)); }
    static void Store(void* to, Vector v) { _mm_storeu_si128(static_cast<__m128i_u*>(to), v); }
    // The low half of a vector; a load clears the high half.
    static Vector LoadHalf(const void* from) { return _mm_loadu_si64(from); }
    static void StoreHalf(void* to, Vector v) { _mm_storeu_si64(to, v); }
    // Each 64-bit lane from an address of its own, `step` bytes after the one before.
    static Vector Gather64(const std::uint8_t* from, int step) {
        // The first address fills the low lane. A step of 6, as for Rgb24, reads bytes 0 to 7 and
        // 6 to 13, so the two reads overlap.
        return _mm_unpacklo_epi64(LoadHalf(from), LoadHalf(from + step));
    }
    // The XMM registers are apart from the x87 ones, so there is no state to clear; the empty
    // function lets shared kernels call Finish regardless.
    static void Finish() {}

    static Vector Splat8(int value) { return _mm_set1_epi8(static_cast<char>(value)); }
    static Vector Splat16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
    static Vector Splat32(int value) { return _mm_set1_epi32(value); }
    // Repeats the pair in both 64-bit lanes. _mm_set_epi32 lists the highest lane first, hence the
    // reversed order.
    static Vector Splat64(int low, int high) { return _mm_set_epi32(high, low, high, low); }

    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }

    static Vector Add16(Vector a, Vector b) { return _mm_add_epi16(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm_add_epi32(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm_sub_epi16(a, b); }
    static Vector AddSaturatedU8(Vector a, Vector b) { return _mm_adds_epu8(a, b); }
    static Vector SubSaturatedU8(Vector a, Vector b) { return _mm_subs_epu8(a, b); }
    static Vector AverageU8(Vector a, Vector b) { return _mm_avg_epu8(a, b); }
    static Vector MulLow16(Vector a, Vector b) { return _mm_mullo_epi16(a, b); }
    static Vector MulHigh16(Vector a, Vector b) { return _mm_mulhi_epi16(a, b); }
    static Vector MulAddPairs16(Vector a, Vector b) { return _mm_madd_epi16(a, b); }

    static Vector PackUnsigned16(Vector a, Vector b) { return _mm_packus_epi16(a, b); }
    static Vector PackSigned32(Vector a, Vector b) { return _mm_packs_epi32(a, b); }
    static Vector ZipLow8(Vector a, Vector b) { return _mm_unpacklo_epi8(a, b); }
    static Vector ZipHigh8(Vector a, Vector b) { return _mm_unpackhi_epi8(a, b); }
    // Zipping a vector with itself doubles its words: a, b, c, d in the low half becomes a, a, b,
    // b, c, c, d, d.
    static Vector ZipLow16(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
    static Vector ZipHigh16(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
    static Vector ZipLow32(Vector a, Vector b) { return _mm_unpacklo_epi32(a, b); }
    static Vector ZipHigh32(Vector a, Vector b) { return _mm_unpackhi_epi32(a, b); }
    // The even lanes of `a`, then those of `b`; or the odd ones.
    static Vector Even32(Vector a, Vector b) { return __m128i(_mm_shuffle_ps(__m128(a), __m128(b), 0x88)); }
    // 0xDD picks lanes 1 and 3 of each operand. The casts only reinterpret the bits, and the
    // shuffle moves them without any arithmetic.
    static Vector Odd32(Vector a, Vector b) { return __m128i(_mm_shuffle_ps(__m128(a), __m128(b), 0xDD)); }
    // 0x1B names lanes 3, 2, 1, 0 from the lowest result lane up, so 1, 2, 3, 4 becomes 4, 3, 2,
    // 1.
    static Vector Reverse32(Vector v) { return _mm_shuffle_epi32(v, 0x1B); }

    static Vector ShiftLeft16(Vector v, int bits) { return _mm_slli_epi16(v, bits); }
    static Vector ShiftLeft32(Vector v, int bits) { return _mm_slli_epi32(v, bits); }
    // Shifts each 64-bit lane by itself: bits leaving the low lane are lost, not carried into the
    // high one.
    static Vector ShiftLeft64(Vector v, int bits) { return _mm_slli_epi64(v, bits); }
    // Fills with zeros, so a shift by 8 turns the high byte of a word into a value from 0 to 255.
    static Vector ShiftRight16(Vector v, int bits) { return _mm_srli_epi16(v, bits); }
    static Vector ShiftRight32(Vector v, int bits) { return _mm_srli_epi32(v, bits); }
    static Vector ShiftRight64(Vector v, int bits) { return _mm_srli_epi64(v, bits); }
    static Vector ShiftRightSigned16(Vector v, int bits) { return _mm_srai_epi16(v, bits); }
    static Vector ShiftRightSigned32(Vector v, int bits) { return _mm_srai_epi32(v, bits); }
};

}  // namespace
}  // namespace framclip
