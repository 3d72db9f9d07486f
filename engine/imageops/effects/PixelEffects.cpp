// The effects that map each pixel by itself.
#include <algorithm>
#include <functional>
#include <numeric>

#include "engine/imageops/effects/EffectKernels.h"
#include "engine/imageops/effects/ToneTables.h"
#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

// `map` gets the whole pixel, alpha included, and its result replaces all of it.
void MapPixels(const FrameView pixels, auto map) {
    for (int y = 0; y < pixels.Height; ++y) {
        std::uint8_t* at = pixels.Pixels.Row(y);
        for (int x = 0; x < pixels.Width; ++x, at += Rgb32::Bytes)
            Rgb32::Store(at, map(Rgb32::Load(at)));
    }
}

// `map` gives a colour without alpha; the pixel keeps its own.
void MapColors(const FrameView& pixels, auto map) {
    MapPixels(pixels, [map](Pixel32 pixel) { return (pixel & OpaqueAlpha) | map(pixel); });
}

// The result has lost the pixel's alpha, so callers run this under MapColors, which puts it back.
Pixel32 MapChannels(Pixel32 pixel, auto map) {
    return MakePixel(map(BlueOf(pixel)), map(GreenOf(pixel)), map(RedOf(pixel)));
}

// Rounds down: 10, 20 and 31 give 61 / 3 = 20.
int MeanOf(Pixel32 pixel) {
    return static_cast<unsigned>(BlueOf(pixel) + GreenOf(pixel) + RedOf(pixel)) / 3;
}

// ---- Bits

template <class Operation, Pixel32 Mask>
void FixedMask(const EffectCall& call) {
    MapPixels(call.Pixels, [](Pixel32 pixel) { return Operation{}(pixel, Mask); });
}

// The mask covers alpha too. A negative parameter counts as its bit pattern, so -1 is 0xFFFFFFFF.
template <class Operation>
void GivenMask(const EffectCall& call) {
    MapPixels(call.Pixels,
              [mask = Pixel32(call.Params[0])](Pixel32 pixel) { return Operation{}(pixel, mask); });
}

// ---- Curves

void ApplyCurve(const FrameView& pixels, const ToneCurve& curve) {
    MapColors(pixels,
              [&](Pixel32 pixel) { return MapChannels(pixel, [&](int value) { return curve[value]; }); });
}

template <int Number>
void Table(const EffectCall& call) {
    ApplyCurve(call.Pixels, call.Tables[Number - 1]);
}

// All passes in one. The curve never lowers a value, so after 255 of them nothing moves any more.
void SineCurve(const EffectCall& call) {
    ToneCurve curve;
    std::iota(curve.begin(), curve.end(), 0);
    // Each pass works on what the last one left, so two of them take 85 to 128 and then to 181. A
    // count of zero or less leaves the curve an identity.
    for (int passes = std::min(call.Params[0], 255); passes > 0; --passes) {
        for (std::uint8_t& value : curve)
            value = SineTable[value];
    }
    ApplyCurve(call.Pixels, curve);
}

// ---- Greys

void Grayscale(const EffectCall& call) {
    MapColors(call.Pixels, [](Pixel32 pixel) {
        // The shares are rounded one by one, yet their sum needs no clamp: white gives 29 + 150 +
        // 76 = 255.
        const int gray =
            GrayTables.Blue[BlueOf(pixel)] + GrayTables.Green[GreenOf(pixel)] + GrayTables.Red[RedOf(pixel)];
        return MakePixel(gray, gray, gray);
    });
}

// Green lies one depth above the mean, and red RedFactor depths above green. A mean of 100 and a
// depth of 20 give blue 100, green 120 and red 140 with a factor of 1, or red 180 with 3.
template <int RedFactor>
void TintedGray(const EffectCall& call) {
    // Beyond 255 either way the result would not change any more; the clamp keeps the product
    // within an int.
    MapColors(call.Pixels, [depth = std::clamp(call.Params[0], -255, 255)](Pixel32 pixel) {
        const int blue = MeanOf(pixel);
        const int green = ClampToByte(blue + depth);
        return MakePixel(blue, green, ClampToByte(green + RedFactor * depth));
    });
}

// Replaces the whole pixel, so `above` and `below` bring their own alpha. A luma equal to the
// threshold counts as below. The weights add up to 256, which keeps luma within 0 to 255.
void Threshold(const EffectCall& call) {
    MapPixels(call.Pixels, [params = call.Params](Pixel32 pixel) -> Pixel32 {
        const auto [threshold, above, below] = params;
        const int luma = (29 * BlueOf(pixel) + 150 * GreenOf(pixel) + 77 * RedOf(pixel)) >> 8;
        return luma > threshold ? above : below;
    });
}

// A parameter of 0 gives a limit of 255, which no mean exceeds, so nothing changes; 100 inverts
// every pixel with a mean of 156 or more. The xor spares alpha.
void Solarize(const EffectCall& call) {
    MapPixels(call.Pixels, [limit = 255 - ClampToByte(call.Params[0])](Pixel32 pixel) {
        return MeanOf(pixel) > limit ? pixel ^ ~OpaqueAlpha : pixel;
    });
}

void Desaturate(const EffectCall& call) {
    MapColors(call.Pixels, [kept = 255 - ClampToByte(call.Params[0])](Pixel32 pixel) {
        const int gray = MeanOf(pixel);
        // With a parameter of 128, kept is 127, and 200 over a grey of 100 becomes 100 + (12700 >>
        // 8) = 149. The result stays between the grey and the value, so it needs no clamp.
        return MapChannels(pixel, [=](int value) { return gray + ((value - gray) * kept >> 8); });
    });
}

// ---- Noise

// A 64-bit linear congruential generator. Each row has its own, so the bands share nothing and the
// result does not depend on them.
class RowNoise {
public:
    RowNoise(std::uint32_t seed, int amplitude) : FState(seed), FAmplitude(amplitude) {
        // Neighbouring seeds would give sequences in step with each other.
        for (int round = 0; round < 2; ++round)
            FState ^= Draw();
    }

    // Scales a draw to 0 up to amplitude - 1, then centres it: an amplitude of 10 gives -5 to 4,
    // and 5 gives -2 to 2.
    int NextOffset() {
        return static_cast<int>(std::uint64_t{Draw()} * FAmplitude >> 32) - int(FAmplitude / 2);
    }

private:
    // Takes the upper half, because the low bits of such a generator repeat after short periods.
    std::uint32_t Draw() {
        FState = FState * 6364136223846793005 + 1442695040888963407;
        return FState >> 32;
    }

    std::uint64_t FState;
    std::uint32_t FAmplitude;
};

// Four bytes per draw shift a whole pixel by one offset, while one byte per draw gives each
// channel its own. Alpha moves with the rest in both.
template <int BytesPerDraw>
void Noise(const EffectCall& call) {
    // RowNoise holds the amplitude unsigned, where a negative one would become huge.
    if (call.Params[0] <= 0)
        return;
    const auto plane = call.Pixels.Plane(0);
    for (int y = 0; y < plane.Rows; ++y) {
        // y counts from the top of this view, so for the bands to agree NoiseSeed has to be the
        // seed of the view's first row.
        RowNoise noise(call.NoiseSeed + y, call.Params[0]);
        std::uint8_t* const row = plane.Row(y);
        for (int first = 0; first < plane.RowBytes; first += BytesPerDraw) {
            const int offset = noise.NextOffset();
            for (int x = first; x < first + BytesPerDraw; ++x)
                row[x] = ClampToByte(row[x] + offset);
        }
    }
}

}  // namespace

// Inversion reaches alpha too; the three masks after it keep alpha and clear one channel each.
const EffectKernel EffectInvert = FixedMask<std::bit_xor<>, 0xFFFFFFFF>;
const EffectKernel EffectNoRed = FixedMask<std::bit_and<>, 0xFF00FFFF>;
const EffectKernel EffectNoGreen = FixedMask<std::bit_and<>, 0xFFFF00FF>;
const EffectKernel EffectNoBlue = FixedMask<std::bit_and<>, 0xFFFFFF00>;
const EffectKernel EffectAnd = GivenMask<std::bit_and<>>;
const EffectKernel EffectOr = GivenMask<std::bit_or<>>;
const EffectKernel EffectXor = GivenMask<std::bit_xor<>>;

const EffectKernel EffectTable1 = Table<1>;
const EffectKernel EffectTable2 = Table<2>;
const EffectKernel EffectTable3 = Table<3>;
const EffectKernel EffectTable4 = Table<4>;
const EffectKernel EffectTable5 = Table<5>;
const EffectKernel EffectTable6 = Table<6>;
const EffectKernel EffectSineCurve = SineCurve;

const EffectKernel EffectGrayscale = Grayscale;
const EffectKernel EffectTintedGray = TintedGray<1>;
const EffectKernel EffectTintedGray2 = TintedGray<3>;
const EffectKernel EffectThreshold = Threshold;
const EffectKernel EffectSolarize = Solarize;
const EffectKernel EffectDesaturate = Desaturate;

const EffectKernel EffectNoiseMono = Noise<4>;
const EffectKernel EffectNoiseColor = Noise<1>;

}  // namespace framclip
