// Simd::Bytes pixels of any YUV layout in one form: a vector of luma bytes for each row, and a vector of
// chroma bytes in the order U, V, U, V.
#pragma once

#include "engine/kernels/YuvLayouts.h"

namespace framclip {
namespace {

// The low (0) or the high (1) byte of every word, as a word.
template <class Simd, int Which>
typename Simd::Vector ByteOfWords(typename Simd::Vector words) {
    return Which == 0 ? Simd::And(words, Simd::Splat16(0xFF)) : Simd::ShiftRight16(words, 8);
}

template <class Simd, class Layout>
struct YuvVectors {
    using Vector = typename Simd::Vector;

    static Vector LoadLuma(const SourceStrip& strip, int row, int x) {
        if constexpr (IsPacked<Layout>)
            return EverySecondByte<Layout::Y0>(strip.Rows[row] + 2 * x);
        else
            return Simd::Load(strip.Rows[row] + x);
    }

    static Vector LoadChroma(const SourceStrip& strip, int row, int x) {
        if constexpr (IsPacked<Layout>)
            return InPackedOrder(EverySecondByte<1 - Layout::Y0>(strip.Rows[row] + 2 * x));
        else if constexpr (IsPlanar<Layout>)
            return Simd::ZipLow8(Simd::LoadHalf(strip.U + (x >> 1)), Simd::LoadHalf(strip.V + (x >> 1)));
        else
            return Simd::Load(strip.U + x);
    }

    // Gives each of the rows the same chroma.
    template <int Rows>
    static void Store(const TargetStrip& strip, int x, const Vector (&luma)[Rows], Vector chroma) {
        if constexpr (IsPacked<Layout>) {
            chroma = InPackedOrder(chroma);
            ForEachRow<Rows>([&](int row) {
                const Vector even = Layout::Y0 == 0 ? luma[row] : chroma;
                const Vector odd = Layout::Y0 == 0 ? chroma : luma[row];
                Simd::Store(strip.Rows[row] + 2 * x, Simd::ZipLow8(even, odd));
                Simd::Store(strip.Rows[row] + 2 * x + Simd::Bytes, Simd::ZipHigh8(even, odd));
            });
        } else {
            ForEachRow<Rows>([&](int row) { Simd::Store(strip.Rows[row] + x, luma[row]); });
            if constexpr (IsPlanar<Layout>) {
                Simd::StoreHalf(strip.U + (x >> 1),
                                Simd::PackUnsigned16(ByteOfWords<Simd, 0>(chroma), Simd::Zero()));
                Simd::StoreHalf(strip.V + (x >> 1),
                                Simd::PackUnsigned16(ByteOfWords<Simd, 1>(chroma), Simd::Zero()));
            } else {
                Simd::Store(strip.U + x, chroma);
            }
        }
    }

private:
    template <int First>
    static Vector EverySecondByte(const std::uint8_t* at) {
        return Simd::PackUnsigned16(ByteOfWords<Simd, First>(Simd::Load(at)),
                                    ByteOfWords<Simd, First>(Simd::Load(at + Simd::Bytes)));
    }

    // Its own inverse.
    static Vector InPackedOrder(Vector chroma) {
        return Layout::U < Layout::V ? chroma
                                     : Simd::Or(Simd::ShiftLeft16(chroma, 8), Simd::ShiftRight16(chroma, 8));
    }
};

}  // namespace
}  // namespace framclip
