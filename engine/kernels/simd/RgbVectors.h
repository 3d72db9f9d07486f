// Simd::Bytes / 2 pixels of any RGB format in one form: two vectors of working pixels. Load and Store give
// the bytes of their namesakes in Pixels.h, and touch nothing outside their pixels.
#pragma once

#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

template <class Simd>
struct PixelVectors {
    static constexpr int Count = Simd::Bytes / 2;

    typename Simd::Vector Low, High;
};

// The same pixels, sorted by the parity of their columns.
template <class Simd>
struct EvenAndOdd {
    typename Simd::Vector Even, Odd;
};

template <class Simd, class Format>
struct RgbVectors;

template <class Simd>
struct RgbVectors<Simd, Rgb32> {
    static PixelVectors<Simd> Load(const std::uint8_t* at) {
        return {Simd::Load(at), Simd::Load(at + Simd::Bytes)};
    }

    static EvenAndOdd<Simd> LoadEvenAndOdd(const std::uint8_t* at) {
        const auto [low, high] = Load(at);
        return {Simd::Even32(low, high), Simd::Odd32(low, high)};
    }

    static void Store(std::uint8_t* at, PixelVectors<Simd> pixels) {
        Simd::Store(at, pixels.Low);
        Simd::Store(at + Simd::Bytes, pixels.High);
    }
};

// Each 64-bit lane works on two pixels, which are six bytes in memory.
template <class Simd>
struct RgbVectors<Simd, Rgb24> {
    using Vector = typename Simd::Vector;

    // The fourth byte of a pixel is left over from its neighbour.
    static EvenAndOdd<Simd> LoadEvenAndOdd(const std::uint8_t* at) {
        const Vector first = Simd::Gather64(at, 6);
        // The second half is read two bytes early, so that the last read ends with the last pixel.
        const Vector early = Simd::Gather64(at + 3 * PixelVectors<Simd>::Count / 2 - 2, 6);
        return {Simd::Even32(first, Simd::ShiftRight64(early, 16)),
                Simd::Odd32(Simd::ShiftLeft64(first, 8), Simd::ShiftRight64(early, 8))};
    }

    static PixelVectors<Simd> Load(const std::uint8_t* at) {
        const auto [even, odd] = LoadEvenAndOdd(at);
        const Vector colors = Simd::Splat32(0xFFFFFF);
        return {Simd::And(Simd::ZipLow32(even, odd), colors), Simd::And(Simd::ZipHigh32(even, odd), colors)};
    }

    static void Store(std::uint8_t* at, PixelVectors<Simd> pixels) requires(Simd::Bytes == 8) {
        const Vector high = Squeeze(pixels.High);
        Simd::Store(at, Simd::Or(Squeeze(pixels.Low), Simd::ShiftLeft64(high, 48)));
        Simd::StoreHalf(at + 8, Simd::ShiftRight64(high, 16));
    }

private:
    // The colour bytes of the first (0) or the second (1) working pixel of a lane.
    static Vector RGB24LaneMask(int pixel) {
        return pixel == 0 ? Simd::Splat64(0xFFFFFF, 0) : Simd::Splat64(0, 0xFFFFFF);
    }

    static Vector Squeeze(Vector two) {
        return Simd::Or(Simd::And(two, RGB24LaneMask(0)),
                        Simd::ShiftRight64(Simd::And(two, RGB24LaneMask(1)), 8));
    }
};

template <class Simd, int GreenBits, Widening How>
struct RgbVectors<Simd, Rgb16<GreenBits, How>> {
    using Vector = typename Simd::Vector;

    // A word for each pixel.
    struct Channels {
        Vector Blue, Green, Red;
    };

    static Channels LoadChannels(const std::uint8_t* at) {
        const Vector words = Simd::Load(at);
        return {Widened<5>(Simd::ShiftLeft16(words, 5)), Widened<GreenBits>(words),
                Widened<5>(Simd::ShiftRight16(words, GreenBits))};
    }

    static PixelVectors<Simd> Load(const std::uint8_t* at) {
        const auto [blue, green, red] = LoadChannels(at);
        const Vector blueGreen = Simd::Or(blue, Simd::ShiftLeft16(green, 8));
        return {Simd::ZipLow16(blueGreen, red), Simd::ZipHigh16(blueGreen, red)};
    }

    static void Store(std::uint8_t* at, PixelVectors<Simd> pixels) {
        Simd::Store(at, Simd::PackSigned32(Packed(pixels.Low), Packed(pixels.High)));
    }

private:
    template <int Bits>
    static constexpr int TopOfByte = 0xFF00 >> Bits & 0xFF;

    // Takes the field that starts at bit 5 of each word. Replicating is a multiplication by 100001 in
    // binary, or by 1000001.
    template <int Bits>
    static Vector Widened(Vector words) {
        const Vector field = Simd::And(words, Simd::Splat16(((1 << Bits) - 1) << 5));
        constexpr int Factor = (1 << Bits) + (How == Widening::Replicate);
        return Simd::MulHigh16(field, Simd::Splat16(Factor << (19 - 2 * Bits)));
    }

    // One multiplication brings blue and red to either side of green. The word comes out sign-extended,
    // so that packing it does not saturate.
    static Vector Packed(Vector pixels) {
        constexpr int WordStart = 11 - GreenBits;
        const Vector blueRed = Simd::MulAddPairs16(Simd::And(pixels, Simd::Splat16(TopOfByte<5>)),
                                                   Simd::Splat32(1 << (WordStart - 3) | 1 << 13 << 16));
        const Vector word = Simd::Or(blueRed, Simd::And(pixels, Simd::Splat32(TopOfByte<GreenBits> << 8)));
        return Simd::ShiftRightSigned32(Simd::ShiftLeft32(word, 16 - WordStart), 16);
    }
};

}  // namespace
}  // namespace framclip
