// The algorithm of the vector members of RgbToYuv.h: exact sums in 32 bits, rounded down once.
#pragma once

#include "engine/kernels/ColorTables.h"
#include "engine/kernels/simd/ByteMean.h"
#include "engine/kernels/simd/RgbVectors.h"
#include "engine/kernels/simd/YuvVectors.h"

namespace framclip {
namespace {

enum ChromaRule {
    First,  // Of the pixels that share a sample, the first in memory gives it.
    Mean,   // The mean of each pair's exact sums; in 4:2:0 then the mean of the two rows' bytes.
};

template <class Simd, class From, class To, ChromaRule Rule>
struct RgbToYuvBlock {
    using Vector = typename Simd::Vector;
    static constexpr int Rows = ChromaRows<To>;

    static void Step(const SourceStrip& source, const TargetStrip& target, int x) {
        Vector luma[Rows], chroma[Rows];
        ForEachRow<Rows>([&](int row) {
            const std::uint8_t* const at = source.Rows[row] + x * From::Bytes;
            const Words left = Transform(at);
            const Words right = Transform(at + PixelVectors<Simd>::Count * From::Bytes);
            luma[row] =
                Simd::AddSaturatedU8(Simd::PackUnsigned16(left.Luma, right.Luma), Simd::Splat8(LumaOffset));
            chroma[row] = Simd::PackUnsigned16(left.Chroma, right.Chroma);
        });
        if constexpr (Rule == Mean && Rows == 2)
            chroma[0] = MeanRoundedDown<Simd>(chroma[0], chroma[1]);
        YuvVectors<Simd, To>::Store(target, x, luma, chroma[0]);
    }

private:
    // Luma lacks its offset; chroma goes U, V, U, V.
    struct Words {
        Vector Luma, Chroma;
    };

    // One pixel in each 32-bit lane. The word above green means nothing, and has the weight 0.
    struct Channels {
        Vector BlueRed, Green;
    };

    struct PixelPairs {
        Channels Even, Odd;
    };

    static PixelPairs Load(const std::uint8_t* at) {
        if constexpr (From::Bytes == 2) {
            const auto [blue, green, red] = RgbVectors<Simd, From>::LoadChannels(at);
            const Vector low = Simd::ZipLow16(blue, red), high = Simd::ZipHigh16(blue, red);
            return {{Simd::Even32(low, high), green},
                    {Simd::Odd32(low, high), Simd::ShiftRight32(green, 16)}};
        } else {
            const auto [even, odd] = RgbVectors<Simd, From>::LoadEvenAndOdd(at);
            return {{ByteOfWords<Simd, 0>(even), ByteOfWords<Simd, 1>(even)},
                    {ByteOfWords<Simd, 0>(odd), ByteOfWords<Simd, 1>(odd)}};
        }
    }

    static Vector Sum(const Channels& pixels, ChannelWeights<std::int16_t> weights, int times = 1) {
        const auto words = [&](int low, int high) {
            return Simd::Splat32(times * high << 16 | (times * low & 0xFFFF));
        };
        return Simd::Add32(Simd::MulAddPairs16(pixels.BlueRed, words(weights.Blue, weights.Red)),
                           Simd::MulAddPairs16(pixels.Green, words(weights.Green, 0)));
    }

    // The high words of `a` and `b` in turns.
    static Vector HighWords(Vector a, Vector b) {
        return Simd::Or(Simd::ShiftRight32(a, 16), Simd::And(b, Simd::Splat32(~0xFFFF)));
    }

    // The weights have 15 bits of fraction, so the high word of two pixels' sum is their mean.
    static Words Transform(const std::uint8_t* at) {
        constexpr auto& Weights = RGB2YUVMMXConsts;
        const auto [even, odd] = Load(at);
        const Vector luma = Simd::Or(Simd::ShiftRight32(Sum(even, Weights.Y), 15),
                                     Simd::ShiftLeft32(Simd::ShiftRight32(Sum(odd, Weights.Y), 15), 16));

        const Channels both{Simd::Add16(even.BlueRed, odd.BlueRed), Simd::Add16(even.Green, odd.Green)};
        const Vector chroma = Rule == Mean ? HighWords(Sum(both, Weights.U), Sum(both, Weights.V))
                                           : HighWords(Sum(even, Weights.U, 2), Sum(even, Weights.V, 2));
        return {luma, Simd::Add16(chroma, Simd::Splat16(ChromaOffset))};
    }
};

template <class Simd, class From, class To, ChromaRule Rule>
constexpr Kernel RgbToYuv =
    Blockwise<Simd, Simd::Bytes, ChromaRows<To>, RgbToYuvBlock<Simd, From, To, Rule>::Step>;

}  // namespace
}  // namespace framclip
