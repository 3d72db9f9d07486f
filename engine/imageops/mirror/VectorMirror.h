// The vector members' algorithm: exchange a vector from each end of the row, each reversed in itself.
#pragma once

#include "engine/base/Frame.h"

namespace framclip {

// What a row is made of, and so what keeps its inner order.
enum class MirrorUnit { Byte, Word, DWord, LumaFirstMacropixel, ChromaFirstMacropixel };

template <class Simd, MirrorUnit Unit>
typename Simd::Vector Reversed(typename Simd::Vector v) {
    const auto dwords = Simd::Reverse32(v);
    if constexpr (Unit == MirrorUnit::DWord)
        return dwords;
    const auto words = Simd::Or(Simd::ShiftLeft32(dwords, 16), Simd::ShiftRight32(dwords, 16));
    if constexpr (Unit == MirrorUnit::Word)
        return words;
    if constexpr (Unit == MirrorUnit::Byte)
        return Simd::Or(Simd::ShiftLeft16(words, 8), Simd::ShiftRight16(words, 8));
    // Luma goes with its word, chroma with its macropixel.
    constexpr int Luma = Unit == MirrorUnit::LumaFirstMacropixel ? 0x00FF : 0xFF00;
    return Simd::Or(Simd::And(words, Simd::Splat16(Luma)), Simd::And(dwords, Simd::Splat16(~Luma)));
}

template <class Simd, MirrorUnit Unit>
void MirrorVectors(BasicPlaneArea<std::uint8_t> plane) {
    for (int y = 0; y < plane.Rows; ++y) {
        std::uint8_t* const row = plane.Row(y);
        for (int left = 0, right = plane.RowBytes - Simd::Bytes; left < right;
             left += Simd::Bytes, right -= Simd::Bytes) {
            const auto kept = Simd::Load(row + left);
            Simd::Store(row + left, Reversed<Simd, Unit>(Simd::Load(row + right)));
            Simd::Store(row + right, Reversed<Simd, Unit>(kept));
        }
    }
}

template <class Simd, MirrorUnit Pixels, MirrorUnit Chroma = MirrorUnit::Byte>
void VectorMirror(FrameView frame) {
    MirrorVectors<Simd, Pixels>(frame.Plane(0));
    for (int index = 1; index < frame.PlaneCount(); ++index)
        MirrorVectors<Simd, Chroma>(frame.Plane(index));
    Simd::Finish();
}

}  // namespace framclip
