/*
 * Looks an effect up by kind and runs its kernel in place on a 32-bit frame, whole or by rows.
 * Either way one closure hands the kernel its pixels, the tables and a noise seed. The seed is
 * kept between calls, so noise depends on their order.
 */
#include "engine/imageops/effects/Effects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/imageops/effects/EffectKernels.h"

namespace framclip {
namespace {

// An effect that needs the whole picture runs once, on the calling thread.
enum class Reach : bool { Rows, WholePicture };

struct EffectRow {
    EffectKind Kind;
    // An address, because the kernel's value is set in another source file and no constant
    // expression can read it.
    const EffectKernel* Kernel;
    Reach Needs = Reach::Rows;
};

using enum EffectKind;

constexpr EffectRow EffectRows[] = {
    {Invert, &EffectInvert},
    {Table1, &EffectTable1},
    {Table2, &EffectTable2},
    {Table3, &EffectTable3},
    {Table4, &EffectTable4},
    {Grayscale, &EffectGrayscale},
    {TintedGray, &EffectTintedGray},
    {TintedGray2, &EffectTintedGray2},
    {Threshold, &EffectThreshold},
    {NoRed, &EffectNoRed},
    {NoGreen, &EffectNoGreen},
    {NoBlue, &EffectNoBlue},
    {Table5, &EffectTable5},
    {Emboss, &EffectEmboss, Reach::WholePicture},  // Bands would leave a seam where each ends.
    {Blur, &EffectBlur, Reach::WholePicture},
    {CornerAverage, &EffectCornerAverage, Reach::WholePicture},
    {CornerAverageRepeated, &EffectCornerAverageRepeated, Reach::WholePicture},
    {Table6, &EffectTable6},
    {Solarize, &EffectSolarize},
    {Desaturate, &EffectDesaturate},
    {And, &EffectAnd},
    {Or, &EffectOr},
    {Xor, &EffectXor},
    {SineCurve, &EffectSineCurve},
    {NoiseMono, &EffectNoiseMono},
    {NoiseColor, &EffectNoiseColor},
    {Mosaic, &EffectMosaic, Reach::WholePicture},
    {MosaicGrid, &EffectMosaicGrid, Reach::WholePicture},
    {PictureTiles, &EffectPictureTiles, Reach::WholePicture},
};

}  // namespace

void Effects::ApplyEffect(const FrameView& frame, TBitmap* picture, EffectKind kind,
                          const EffectParams& params, const Execution& execution) {
    if (!Is32Bit(frame.Format))
        throw std::invalid_argument("Effects need a 32-bit frame");
    const EffectRow* effect = std::ranges::find(EffectRows, kind, &EffectRow::Kind);
    // None has no row in the table, so it changes neither the pixels nor the noise seed.
    if (effect == std::end(EffectRows))
        return;

    // With seed 100, a band from row 40 starts at 140, however the frame is split.
    const auto apply = [&](Band band) {
        (*effect->Kernel)({frame.Rows(band.First, band.Count), params, FTables, FNoiseSeed + band.First,
                           picture, execution.Sets});
    };
    if (effect->Needs == Reach::WholePicture)
        apply({0, frame.Height});
    else
        execution.Run({TCSCJobKind::Effect, frame.Format, frame.Height}, apply);
    // Must follow the bands, which read it: 480 rows from seed 100 use up to 579, and the next
    // call starts at 580.
    FNoiseSeed += frame.Height;
}

}  // namespace framclip
