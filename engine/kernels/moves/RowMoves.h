// The three algorithms behind Moves.h, over an instruction-set policy.
#pragma once

#include "engine/kernels/Kernel.h"

namespace framclip {

// With 8-byte vectors a row of 20 bytes has last = 12: the loop stores bytes 0 to 15, the final
// block 12 to 19. That block is loaded after the earlier stores, so the two rows must not partly
// overlap.
template <class Simd>
void CopyRow(const std::uint8_t* from, std::uint8_t* to, int size) {
    // Stepping back from a shorter row would start before its first byte.
    if (size < Simd::Bytes) {
        for (int x = 0; x < size; ++x)
            to[x] = from[x];
        return;
    }
    // The last block steps back to end with the row, and so may write some bytes a second time.
    const int last = size - Simd::Bytes;
#pragma GCC unroll 4
    for (int x = 0; x < last; x += Simd::Bytes)
        Simd::Store(to + x, Simd::Load(from + x));
    Simd::Store(to + last, Simd::Load(from + last));
}

template <class Simd>
void CopyRows(ConstFrameView source, FrameView target) {
    for (int index = 0; index < source.PlaneCount(); ++index) {
        auto from = source.Plane(index);
        auto to = target.Plane(index);
        JoinRows(from, to);
        for (int y = 0; y < from.Rows; ++y)
            CopyRow<Simd>(from.Row(y), to.Row(y), from.RowBytes);
    }
    Simd::Finish();
}

// Row y trades with row Rows - 1 - y, so the range must stay in the upper half: going on past the
// middle would swap rows back. Of 5 rows, 0 and 1 trade with 4 and 3.
template <class Simd>
void SwapMirroredRows(BasicPlaneArea<std::uint8_t> plane, int first, int end) {
    for (int y = first; y < end; ++y) {
        std::uint8_t* const a = plane.Row(y);
        std::uint8_t* const b = plane.Row(plane.Rows - 1 - y);
        int x = 0;
        for (; x + Simd::Bytes <= plane.RowBytes; x += Simd::Bytes) {
            const auto kept = Simd::Load(a + x);
            Simd::Store(a + x, Simd::Load(b + x));
            Simd::Store(b + x, kept);
        }
        for (; x < plane.RowBytes; ++x) {
            const std::uint8_t kept = a[x];
            a[x] = b[x];
            b[x] = kept;
        }
    }
    Simd::Finish();
}

template <class Simd>
void StoreZeros(std::uint8_t* bytes, std::size_t size) {
    std::size_t x = 0;
    // Adding to x, not subtracting from the unsigned size, keeps a size below one vector from
    // wrapping round.
    for (; x + Simd::Bytes <= size; x += Simd::Bytes)
        Simd::Store(bytes + x, Simd::Zero());
    for (; x < size; ++x)
        bytes[x] = 0;
    Simd::Finish();
}

}  // namespace framclip
