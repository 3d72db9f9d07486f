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

template <class Simd, class Format>
struct RgbVectors;

template <class Simd>
struct RgbVectors<Simd, Rgb32> {
    static PixelVectors<Simd> Load(const std::uint8_t* at) {
        return {Simd::Load(at), Simd::Load(at + Simd::Bytes)};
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

    static PixelVectors<Simd> Load(const std::uint8_t* at) {
        // The second half is read two bytes early, so that the last read ends with the last pixel.
        const std::uint8_t* const early = at + 3 * PixelVectors<Simd>::Count / 2 - 2;
        return {Spread(Simd::Gather64(at, 6)), Spread(Simd::ShiftRight64(Simd::Gather64(early, 6), 16))};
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

    static Vector Spread(Vector six) {
        return Simd::Or(Simd::And(six, RGB24LaneMask(0)),
                        Simd::And(Simd::ShiftLeft64(six, 8), RGB24LaneMask(1)));
    }

    static Vector Squeeze(Vector two) {
        return Simd::Or(Simd::And(two, RGB24LaneMask(0)),
                        Simd::ShiftRight64(Simd::And(two, RGB24LaneMask(1)), 8));
    }
};

template <class Simd, int GreenBits, Widening How>
struct RgbVectors<Simd, Rgb16<GreenBits, How>> {
    using Vector = typename Simd::Vector;

    static PixelVectors<Simd> Load(const std::uint8_t* at) {
        const Vector words = Simd::Load(at);
        const Vector blue = Widened<5>(Simd::ShiftLeft16(words, 3));
        const Vector green = Widened<GreenBits>(Simd::ShiftRight16(words, GreenBits - 3));
        const Vector red = Widened<5>(Simd::ShiftRight16(words, GreenBits + 2));
        const Vector blueGreen = Simd::Or(blue, Simd::ShiftLeft16(green, 8));
        return {Simd::ZipLow16(blueGreen, red), Simd::ZipHigh16(blueGreen, red)};
    }

    static void Store(std::uint8_t* at, PixelVectors<Simd> pixels) {
        Simd::Store(at, Simd::PackSigned32(Packed(pixels.Low), Packed(pixels.High)));
    }

private:
    template <int Bits>
    static constexpr int TopOfByte = 0xFF00 >> Bits & 0xFF;

    // Takes the field that ends at bit 7 of each word.
    template <int Bits>
    static Vector Widened(Vector words) {
        const Vector field = Simd::And(words, Simd::Splat16(TopOfByte<Bits>));
        return How == Widening::Shift ? field : Simd::Or(field, Simd::ShiftRight16(field, Bits));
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
