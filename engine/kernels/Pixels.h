// How one pixel of each packed format lies in memory. These policies have internal linkage, like the
// instruction sets, so a file of any tier may use them.
#pragma once

#include <cstdint>

#include "engine/base/Format.h"
#include "engine/kernels/simd/Plain.h"

namespace framclip {

// A pixel of the working format: blue in the lowest byte, then green, red and alpha.
using Pixel32 = std::uint32_t;
inline constexpr Pixel32 OpaqueAlpha = 0xFF000000;

// What fills the low bits when a field of 5 or 6 bits becomes a byte.
enum class Widening {
    Shift,      // Zeros: a full field gives 248 or 252.
    Replicate,  // The field's own top bits: a full field gives 255.
};

namespace {

constexpr int BlueOf(Pixel32 pixel) {
    return pixel & 0xFF;
}
constexpr int GreenOf(Pixel32 pixel) {
    return pixel >> 8 & 0xFF;
}
constexpr int RedOf(Pixel32 pixel) {
    return pixel >> 16 & 0xFF;
}
// Each channel is a byte already. Alpha is 0.
constexpr Pixel32 MakePixel(int blue, int green, int red) {
    return blue | green << 8 | red << 16;
}

constexpr int ClampToByte(int value) {
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// ---- RGB. Load reads exactly Bytes bytes and Store writes as many. Only Rgb8 looks at the palette; a
// format without a fourth byte loads alpha 0.

struct Rgb8 {
    static constexpr int Bytes = 1;

    static Pixel32 Load(const std::uint8_t* at, const Palette* colors) { return (*colors)[*at]; }
};

template <int Green, Widening How>
struct Rgb16 {
    static constexpr int Bytes = 2;
    static constexpr int GreenBits = Green;
    static constexpr int RedShift = 5 + Green;
    static constexpr bool Replicates = How == Widening::Replicate;

    static constexpr Pixel32 Widen(unsigned word) {
        const Pixel32 blueRed = (word << 3 & 0xF8) | (word << (19 - RedShift) & 0xF80000);
        const Pixel32 green = word << (11 - Green) & GreenMask;
        if constexpr (Replicates)
            return blueRed | (blueRed >> 5 & 0x070007) | green | (green >> Green & 0xFF00);
        return blueRed | green;
    }
    // Drops the low bits.
    static constexpr std::uint16_t Pack(Pixel32 pixel) {
        return (pixel & 0xF8) >> 3 | (pixel & GreenMask) >> (11 - Green) |
               (pixel & 0xF80000) >> (19 - RedShift);
    }

    static Pixel32 Load(const std::uint8_t* at, const Palette* = nullptr) {
        return Widen(LoadAs<std::uint16_t>(at));
    }
    static void Store(std::uint8_t* at, Pixel32 pixel) { StoreAs(at, Pack(pixel)); }

private:
    static constexpr Pixel32 GreenMask = 0xFF00 << (8 - Green) & 0xFF00;
};

using Rgb555 = Rgb16<5, Widening::Replicate>;
using Rgb565 = Rgb16<6, Widening::Replicate>;
using Rgb555Shifted = Rgb16<5, Widening::Shift>;
using Rgb565Shifted = Rgb16<6, Widening::Shift>;

struct Rgb24 {
    static constexpr int Bytes = 3;

    static Pixel32 Load(const std::uint8_t* at, const Palette* = nullptr) {
        return LoadAs<std::uint16_t>(at) | at[2] << 16;
    }
    static void Store(std::uint8_t* at, Pixel32 pixel) {
        StoreAs(at, static_cast<std::uint16_t>(pixel));
        at[2] = static_cast<std::uint8_t>(pixel >> 16);
    }
};

struct Rgb32 {
    static constexpr int Bytes = 4;

    static Pixel32 Load(const std::uint8_t* at, const Palette* = nullptr) { return LoadAs<Pixel32>(at); }
    static void Store(std::uint8_t* at, Pixel32 pixel) { StoreAs(at, pixel); }
};

// ---- 4:2:2. Where each sample lies in the four bytes that two pixels share.

template <int FirstLuma, int Blue, int Red>
struct Macropixel {
    static constexpr int Y0 = FirstLuma;
    static constexpr int Y1 = FirstLuma + 2;
    static constexpr int U = Blue;
    static constexpr int V = Red;
};

using Uyvy = Macropixel<1, 0, 2>;
using Yuy2 = Macropixel<0, 1, 3>;
using Yvyu = Macropixel<0, 3, 1>;

}  // namespace
}  // namespace framclip
