// The algorithm of the vector members of Repack.h.
#pragma once

#include "engine/kernels/simd/YuvVectors.h"

namespace framclip {
namespace {

template <class Simd, class From, class To>
void RepackStep(const SourceStrip& source, const TargetStrip& target, int x) {
    using Reader = YuvVectors<Simd, From>;
    constexpr int Rows = ChromaRows<From, To>;

    typename Simd::Vector luma[Rows];
    ForEachRow<Rows>([&](int row) { luma[row] = Reader::LoadLuma(source, row, x); });
    auto chroma = Reader::LoadChroma(source, 0, x);
    if constexpr (ChromaRows<From> < Rows)
        chroma = Simd::AverageU8(chroma, Reader::LoadChroma(source, 1, x));
    YuvVectors<Simd, To>::Store(target, x, luma, chroma);
}

// Whether each sample of a macropixel goes from byte p in From to byte `move(p)` in To.
template <class From, class To>
constexpr bool EachSampleMoves(auto move) {
    return To::Y0 == move(From::Y0) && To::Y1 == move(From::Y1) && To::U == move(From::U) &&
           To::V == move(From::V);
}

// Every macropixel of `bytes` from the order of From into that of To.
template <class Simd, class From, class To>
typename Simd::Vector Reordered(typename Simd::Vector bytes) {
    if constexpr (EachSampleMoves<From, To>([](int p) { return p ^ 1; })) {
        // The two bytes of every word trade places.
        return Simd::Or(Simd::ShiftLeft16(bytes, 8), Simd::ShiftRight16(bytes, 8));
    } else if constexpr (EachSampleMoves<From, To>([](int p) { return (p + 3) % 4; })) {
        // Every byte one place down, the first to the end.
        return Simd::Or(Simd::ShiftRight32(bytes, 8), Simd::ShiftLeft32(bytes, 24));
    } else if constexpr (EachSampleMoves<From, To>([](int p) { return (p + 1) % 4; })) {
        // And one place up, the last to the front.
        return Simd::Or(Simd::ShiftLeft32(bytes, 8), Simd::ShiftRight32(bytes, 24));
    } else {
        // Only U and V trade places, which no rotation does alone: the luma goes to the odd bytes and back.
        static_assert(!std::is_same_v<From, Uyvy> && !std::is_same_v<To, Uyvy>);
        return Reordered<Simd, Uyvy, To>(Reordered<Simd, From, Uyvy>(bytes));
    }
}

// Two vectors of bytes from one packed layout to another.
template <class Simd, class From, class To>
void SwapStep(const SourceStrip& source, const TargetStrip& target, int x) {
    const std::uint8_t* const from = source.Rows[0] + 2 * x;
    std::uint8_t* const to = target.Rows[0] + 2 * x;
    const auto a = Simd::Load(from), b = Simd::Load(from + Simd::Bytes);
    Simd::Store(to, Reordered<Simd, From, To>(a));
    Simd::Store(to + Simd::Bytes, Reordered<Simd, From, To>(b));
}

template <class Simd, class From, class To>
constexpr Kernel RepackMember() {
    // Between the packed layouts the samples only change places within their macropixel.
    if constexpr (IsPacked<From> && IsPacked<To>)
        return Blockwise<Simd, Simd::Bytes, 1, SwapStep<Simd, From, To>>;
    else
        return Blockwise<Simd, Simd::Bytes, ChromaRows<From, To>, RepackStep<Simd, From, To>>;
}

template <class Simd, class From, class To>
constexpr Kernel Repack = RepackMember<Simd, From, To>();

}  // namespace
}  // namespace framclip
