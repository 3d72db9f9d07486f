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

template <class Simd, class From, class To>
constexpr Kernel Repack = Blockwise<Simd, Simd::Bytes, ChromaRows<From, To>, RepackStep<Simd, From, To>>;

}  // namespace
}  // namespace framclip
