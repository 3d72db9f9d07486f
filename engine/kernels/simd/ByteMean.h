#pragma once

namespace framclip {
namespace {

// Of each two bytes: the bits that both have, and half of those that only one has.
template <class Simd>
typename Simd::Vector MeanRoundedDown(typename Simd::Vector a, typename Simd::Vector b) {
    const auto half = Simd::And(Simd::ShiftRight16(Simd::Xor(a, b), 1), Simd::Splat8(0x7F));
    return Simd::Add16(Simd::And(a, b), half);
}

}  // namespace
}  // namespace framclip
