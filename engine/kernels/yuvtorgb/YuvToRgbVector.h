// The algorithm of the vector members of YuvToRgb.h. It takes two passes over a short run of blocks: first
// chroma, then luma and the pixels. Done in one go, a block is so long a chain of dependent instructions
// that the processor's vector units wait for work.
#pragma once

#include "engine/kernels/ColorTables.h"
#include "engine/kernels/simd/RgbVectors.h"
#include "engine/kernels/simd/YuvVectors.h"

namespace framclip {
namespace {

template <class Simd, class From, class To>
struct YuvToRgbRuns {
    static constexpr int Columns = Simd::Bytes;
    static constexpr int Rows = ChromaRows<From>;

    [[gnu::flatten]] static void ConvertWholeBlocks(ConstFrameView source, FrameView target) {
        const int blocks = source.Width / Columns;
        for (int y = 0; y < source.Height; y += Rows) {
            const SourceStrip from = StripAt<Rows>(source, y);
            const TargetStrip to = StripAt<Rows>(target, y);
            for (int done = 0; done < blocks; done += RunLength)
                ConvertRun(from, to, done * Columns, blocks - done < RunLength ? blocks - done : RunLength);
        }
        Simd::Finish();
    }

private:
    using Vector = typename Simd::Vector;
    using Reader = YuvVectors<Simd, From>;
    static constexpr int RunLength = 16;  // In blocks.

    // What chroma adds to each channel: a word for each pair of pixels.
    struct ChromaTerms {
        Vector Blue, Green, Red;
    };

    // What luma adds to them all: a word for each pixel.
    struct LumaTerms {
        Vector Left, Right;
    };

    static void ConvertRun(const SourceStrip& source, const TargetStrip& target, int left, int blocks) {
        ChromaTerms run[RunLength];
        for (int block = 0; block < blocks; ++block)
            run[block] = TermsOfChroma(Reader::LoadChroma(source, 0, left + block * Columns));

        ForEachRow<Rows>([&](int row) {
            for (int block = 0; block < blocks; ++block) {
                const int x = left + block * Columns;
                StoreBlock(target.Rows[row] + x * To::Bytes, TermsOfLuma(source, row, x), run[block]);
            }
        });
    }

    // Rounds down. A high word drops 16 bits of a product where the factors have 13, so samples come in
    // multiplied by 8.
    static Vector Times(Vector eightfold, int factor) {
        return Simd::MulHigh16(eightfold, Simd::Splat16(factor));
    }

    static ChromaTerms TermsOfChroma(Vector chroma) {
        constexpr auto& Factors = YUV2RGBMMXConsts;
        const Vector centred = Simd::Xor(chroma, Simd::Splat8(ChromaOffset));
        const Vector u = Simd::ShiftRightSigned16(Simd::ShiftLeft16(centred, 8), 5);
        const Vector v = Simd::ShiftRightSigned16(Simd::And(centred, Simd::Splat16(0xFF00)), 5);
        return {Times(u, Factors.UToB), Simd::Add16(Times(u, Factors.UToG), Times(v, Factors.VToG)),
                Times(v, Factors.VToR)};
    }

    // Of words that hold luma, less its offset, in their low (0) or their high (1) byte.
    template <int Which>
    static Vector ScaledLuma(Vector words) {
        return Times(Which == 0 ? Simd::ShiftLeft16(words, 3) : Simd::ShiftRight16(words, 5),
                     YUV2RGBMMXConsts.YScale);
    }

    static LumaTerms TermsOfLuma(const SourceStrip& source, int row, int x) {
        if constexpr (IsPacked<From>) {
            // One subtraction takes the offset from luma and clears the chroma beside it.
            const Vector offsets =
                Simd::Splat16(From::Y0 == 0 ? 0xFF00 | LumaOffset : LumaOffset << 8 | 0xFF);
            const std::uint8_t* const at = source.Rows[row] + 2 * x;
            return {ScaledLuma<From::Y0>(Simd::SubSaturatedU8(Simd::Load(at), offsets)),
                    ScaledLuma<From::Y0>(Simd::SubSaturatedU8(Simd::Load(at + Simd::Bytes), offsets))};
        } else {
            const Vector luma =
                Simd::SubSaturatedU8(Reader::LoadLuma(source, row, x), Simd::Splat8(LumaOffset));
            return {ScaledLuma<0>(Simd::ZipLow8(luma, Simd::Zero())),
                    ScaledLuma<0>(Simd::ZipHigh8(luma, Simd::Zero()))};
        }
    }

    static void StoreBlock(std::uint8_t* at, LumaTerms luma, const ChromaTerms& chroma) {
        // Zipping gives both pixels of a pair their term, and packing clamps.
        const auto channel = [&](Vector term) {
            return Simd::PackUnsigned16(Simd::Add16(luma.Left, Simd::ZipLow16(term, term)),
                                        Simd::Add16(luma.Right, Simd::ZipHigh16(term, term)));
        };
        const Vector blue = channel(chroma.Blue), green = channel(chroma.Green), red = channel(chroma.Red);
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
void YuvToRgb(ConstFrameView source, FrameView target) {
    using Runs = YuvToRgbRuns<Simd, From, To>;
    ConvertInBlocks(Runs::ConvertWholeBlocks, {Runs::Columns, Runs::Rows}, source, target);
}

}  // namespace
}  // namespace framclip
