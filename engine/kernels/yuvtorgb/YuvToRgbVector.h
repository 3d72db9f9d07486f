// The algorithm of the vector members of YuvToRgb.h. The even and the odd pixels of a block each take a
// vector of words, so both line up with the chroma that they share.
#pragma once

#include "engine/kernels/ColorTables.h"
#include "engine/kernels/simd/RgbVectors.h"
#include "engine/kernels/simd/YuvVectors.h"

namespace framclip {
namespace {

template <class Simd, class From, class To>
struct YuvToRgbBlock {
    using Vector = typename Simd::Vector;
    using Reader = YuvVectors<Simd, From>;

    static void Step(const SourceStrip& source, const TargetStrip& target, int x) {
        const Terms terms = ChromaTerms(Reader::LoadChroma(source, 0, x));
        ForEachRow<ChromaRows<From>>([&](int row) {
            StoreRow(target.Rows[row] + x * To::Bytes, Reader::LoadLuma(source, row, x), terms);
        });
    }

private:
    // What chroma adds to each channel.
    struct Terms {
        Vector Blue, Green, Red;
    };

    // Rounds down. A high word drops 16 bits of a product where the factors have 13, so samples come in
    // multiplied by 8.
    static Vector Times(Vector eightfold, int factor) {
        return Simd::MulHigh16(eightfold, Simd::Splat16(factor));
    }

    static Terms ChromaTerms(Vector chroma) {
        constexpr auto& Factors = YUV2RGBMMXConsts;
        const Vector centred = Simd::Xor(chroma, Simd::Splat8(ChromaOffset));
        const Vector u = Simd::ShiftRightSigned16(Simd::ShiftLeft16(centred, 8), 5);
        const Vector v = Simd::ShiftRightSigned16(Simd::And(centred, Simd::Splat16(0xFF00)), 5);
        return {Times(u, Factors.UToB), Simd::Add16(Times(u, Factors.UToG), Times(v, Factors.VToG)),
                Times(v, Factors.VToR)};
    }

    static void StoreRow(std::uint8_t* at, Vector luma, const Terms& terms) {
        // One subtraction takes the offset from a byte and clears its neighbour.
        const Vector evenLuma = Simd::SubSaturatedU8(luma, Simd::Splat16(0xFF00 | LumaOffset));
        const Vector oddLuma = Simd::SubSaturatedU8(luma, Simd::Splat16(LumaOffset << 8 | 0xFF));
        const Vector even = Times(Simd::ShiftLeft16(evenLuma, 3), YUV2RGBMMXConsts.YScale);
        const Vector odd = Times(Simd::ShiftRight16(oddLuma, 5), YUV2RGBMMXConsts.YScale);

        // Packing clamps. It leaves one channel in each half, and zipping restores the order of pixels.
        const auto clamped = [](Vector y, Vector low, Vector high) {
            return Simd::PackUnsigned16(Simd::Add16(y, low), Simd::Add16(y, high));
        };
        const Vector evenBlueRed = clamped(even, terms.Blue, terms.Red);
        const Vector oddBlueRed = clamped(odd, terms.Blue, terms.Red);
        const Vector green =
            Simd::ZipLow8(clamped(even, terms.Green, terms.Green), clamped(odd, terms.Green, terms.Green));
        const Vector blue = Simd::ZipLow8(evenBlueRed, oddBlueRed);
        const Vector red = Simd::ZipHigh8(evenBlueRed, oddBlueRed);

        const Vector alpha = Simd::Splat8(0xFF);
        StorePixels(at, Simd::ZipLow8(blue, green), Simd::ZipLow8(red, alpha));
        StorePixels(at + PixelVectors<Simd>::Count * To::Bytes, Simd::ZipHigh8(blue, green),
                    Simd::ZipHigh8(red, alpha));
    }

    static void StorePixels(std::uint8_t* at, Vector blueGreen, Vector redAlpha) {
        RgbVectors<Simd, To>::Store(
            at, {Simd::ZipLow16(blueGreen, redAlpha), Simd::ZipHigh16(blueGreen, redAlpha)});
    }
};

template <class Simd, class From, class To>
constexpr Kernel YuvToRgb =
    Blockwise<Simd, Simd::Bytes, ChromaRows<From>, YuvToRgbBlock<Simd, From, To>::Step>;

}  // namespace
}  // namespace framclip
