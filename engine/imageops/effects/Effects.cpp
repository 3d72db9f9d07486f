#include "engine/imageops/effects/Effects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/imageops/effects/EffectKernels.h"

namespace framclip {
namespace {

// In place of a cost: the effect needs the whole picture, and runs once on the calling thread.
constexpr Cycles Whole = 0;

struct EffectRow {
    EffectKind Kind;
    const EffectKernel* Kernel;
    Cycles PerPixel;
};

using enum EffectKind;

constexpr EffectRow EffectRows[] = {
    {Invert, &EffectInvert, 1},
    {Table1, &EffectTable1, 4},
    {Table2, &EffectTable2, 4},
    {Table3, &EffectTable3, 4},
    {Table4, &EffectTable4, 4},
    {Grayscale, &EffectGrayscale, 4},
    {TintedGray, &EffectTintedGray, 6},
    {TintedGray2, &EffectTintedGray2, 6},
    {Threshold, &EffectThreshold, 4},
    {NoRed, &EffectNoRed, 1},
    {NoGreen, &EffectNoGreen, 1},
    {NoBlue, &EffectNoBlue, 1},
    {Table5, &EffectTable5, 4},
    {Emboss, &EffectEmboss, Whole},  // Bands would leave a seam where each ends.
    {Blur, &EffectBlur, Whole},
    {CornerAverage, &EffectCornerAverage, Whole},
    {CornerAverageRepeated, &EffectCornerAverageRepeated, Whole},
    {Table6, &EffectTable6, 4},
    {Solarize, &EffectSolarize, 4},
    {Desaturate, &EffectDesaturate, 8},
    {And, &EffectAnd, 1},
    {Or, &EffectOr, 1},
    {Xor, &EffectXor, 1},
    {SineCurve, &EffectSineCurve, 4},
    {NoiseMono, &EffectNoiseMono, 12},
    {NoiseColor, &EffectNoiseColor, 24},
    {Mosaic, &EffectMosaic, Whole},
    {MosaicGrid, &EffectMosaicGrid, Whole},
    {PictureTiles, &EffectPictureTiles, Whole},
};

}  // namespace

void Effects::ApplyEffect(const FrameView& frame, TBitmap* picture, EffectKind kind,
                          const EffectParams& params, const Execution& execution) {
    if (!Is32Bit(frame.Format))
        throw std::invalid_argument("Effects need a 32-bit frame");
    const EffectRow* effect = std::ranges::find(EffectRows, kind, &EffectRow::Kind);
    if (effect == std::end(EffectRows))
        return;

    const auto apply = [&](Band band) {
        (*effect->Kernel)({frame.Rows(band.First, band.Count), params, FTables, FNoiseSeed + band.First,
                           picture, execution.Sets});
    };
    if (effect->PerPixel == Whole)
        apply({0, frame.Height});
    else
        execution.Run(
            {TCSCJobKind::Effect, frame.Format, frame.Height, effect->PerPixel * frame.Width * frame.Height},
            apply);
    FNoiseSeed += frame.Height;
}

}  // namespace framclip
