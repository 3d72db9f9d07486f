// The MMX policy, for files named ...MMX.cpp and ...MMXSSE.cpp.
#pragma once

#include <mmintrin.h>

#include "engine/kernels/simd/Plain.h"

namespace framclip {
namespace {

// Left to itself, GCC moves a mere copy through two general registers.
inline __m64 InMmxRegister(__m64 v) {
#ifdef __i386__
    // The empty asm emits no instruction; its constraint alone makes the compiler hold v in an MMX
    // register at this point.
    asm("" : "+y"(v));
#endif
    return v;
}

// A movd each way. For the intrinsics, 32-bit GCC takes a detour through the stack.
inline __m64 IntToMmx(int value) {
#ifdef __i386__
    __m64 v;
    asm("movd %1, %0" : "=y"(v) : "rm"(value));
    return v;
#else
    return _mm_cvtsi32_si64(value);
#endif
}

inline int MmxToInt(__m64 v) {
#ifdef __i386__
    int value;
    asm("movd %1, %0" : "=r"(value) : "y"(v));
    return value;
#else
    return _mm_cvtsi64_si32(v);
#endif
}

// Stateless: kernels take the type as their Simd parameter and call its static functions.
// AverageU8 is absent here and comes with MmxSse.
struct Mmx {
    using Vector = __m64;
    static constexpr int Bytes = 8;

    static Vector Zero() { return _mm_setzero_si64(); }
    static Vector Load(const void* from) { return *static_cast<const __m64_u*>(from); }
    static void Store(void* to, Vector v) { *static_cast<__m64_u*>(to) = InMmxRegister(v); }
    // The low half of a vector; a load clears the high half.
    static Vector LoadHalf(const void* from) { return IntToMmx(LoadAs<int>(from)); }
    static void StoreHalf(void* to, Vector v) { StoreAs(to, MmxToInt(v)); }
    // Each 64-bit lane from an address of its own, `step` bytes after the one before.
    static Vector Gather64(const std::uint8_t* from, int /*step*/) { return Load(from); }
    // Every kernel ends with this: MMX borrows the x87 registers.
    static void Finish() { _mm_empty(); }

    static Vector Splat8(int value) { return _mm_set1_pi8(static_cast<char>(value)); }
    // The cast keeps the low 16 bits, so a mask such as 0xFF00 may be passed as a positive int.
    static Vector Splat16(int value) { return _mm_set1_pi16(static_cast<short>(value)); }
    static Vector Splat32(int value) { return _mm_set1_pi32(value); }
    // Takes the lower lane first, whereas _mm_set_pi32 wants the upper one first.
    static Vector Splat64(int low, int high) { return _mm_set_pi32(high, low); }

    static Vector And(Vector a, Vector b) { return _mm_and_si64(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si64(a, b); }
    static Vector Xor(Vector a, Vector b) { return _mm_xor_si64(a, b); }

    static Vector Add16(Vector a, Vector b) { return _mm_add_pi16(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm_add_pi32(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm_sub_pi16(a, b); }
    static Vector AddSaturatedU8(Vector a, Vector b) { return _mm_adds_pu8(a, b); }
    // Stops at zero: 10 less 16 gives 0, not 250. Luma below its offset depends on that.
    static Vector SubSaturatedU8(Vector a, Vector b) { return _mm_subs_pu8(a, b); }
    static Vector MulLow16(Vector a, Vector b) { return _mm_mullo_pi16(a, b); }
    // Signed, and rounds towards minus infinity: -1 times 1 has the high word -1, not 0.
    static Vector MulHigh16(Vector a, Vector b) { return _mm_mulhi_pi16(a, b); }
    static Vector MulAddPairs16(Vector a, Vector b) { return _mm_madd_pi16(a, b); }

    // Reads the words as signed and clamps them: -5 becomes 0 and 300 becomes 255. The bytes from
    // a fill the low half.
    static Vector PackUnsigned16(Vector a, Vector b) { return _mm_packs_pu16(a, b); }
    // Saturates to signed words, so 0x8000 held as a positive 32-bit value would come out as
    // 0x7FFF; a sign-extended one keeps its bits.
    static Vector PackSigned32(Vector a, Vector b) { return _mm_packs_pi32(a, b); }
    static Vector ZipLow8(Vector a, Vector b) { return _mm_unpacklo_pi8(a, b); }
    static Vector ZipHigh8(Vector a, Vector b) { return _mm_unpackhi_pi8(a, b); }
    static Vector ZipLow16(Vector a, Vector b) { return _mm_unpacklo_pi16(a, b); }
    static Vector ZipHigh16(Vector a, Vector b) { return _mm_unpackhi_pi16(a, b); }
    static Vector ZipLow32(Vector a, Vector b) { return _mm_unpacklo_pi32(a, b); }
    static Vector ZipHigh32(Vector a, Vector b) { return _mm_unpackhi_pi32(a, b); }
    // With two lanes to a vector, the even ones are just the low ones, so a zip does the job.
    static Vector Even32(Vector a, Vector b) { return ZipLow32(a, b); }
    static Vector Odd32(Vector a, Vector b) { return ZipHigh32(a, b); }
    // The inner zip gives v1, v1; zipping that with v0, v1 gives v1, v0.
    static Vector Reverse32(Vector v) { return ZipLow32(ZipHigh32(v, v), v); }

    static Vector ShiftLeft16(Vector v, int bits) { return _mm_slli_pi16(v, bits); }
    static Vector ShiftLeft32(Vector v, int bits) { return _mm_slli_pi32(v, bits); }
    static Vector ShiftLeft64(Vector v, int bits) { return _mm_slli_si64(v, bits); }
    static Vector ShiftRight16(Vector v, int bits) { return _mm_srli_pi16(v, bits); }
    static Vector ShiftRight32(Vector v, int bits) { return _mm_srli_pi32(v, bits); }
    static Vector ShiftRight64(Vector v, int bits) { return _mm_srli_si64(v, bits); }
    // Copies the sign bit in: 0xFF00 shifted by 5 gives 0xFFF8, which is -8. ShiftRight16 fills
    // with zeros and would give 0x07F8.
    static Vector ShiftRightSigned16(Vector v, int bits) { return _mm_srai_pi16(v, bits); }
    static Vector ShiftRightSigned32(Vector v, int bits) { return _mm_srai_pi32(v, bits); }
};

}  // namespace
}  // namespace framclip
