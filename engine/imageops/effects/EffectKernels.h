// One kernel for each EffectKind. They work in place.
#pragma once

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"
#include "engine/imageops/effects/Effect.h"
#include "platform/os/Bitmap.h"

namespace framclip {

struct EffectCall {
    FrameView Pixels;  // 32-bit.
    EffectParams Params;
    const EffectTables& Tables;
    std::uint32_t NoiseSeed;  // That of the first row; each row's is one more than the last's.
    TBitmap* Picture;         // The bitmap that the pixels are, or null.
    InstructionSets Sets;
};

using EffectKernel = void (*)(const EffectCall& call);

// A pixel's result depends on no other pixel, so these take any band of rows.
extern const EffectKernel EffectInvert, EffectNoRed, EffectNoGreen, EffectNoBlue, EffectAnd, EffectOr,
    EffectXor;
extern const EffectKernel EffectTable1, EffectTable2, EffectTable3, EffectTable4, EffectTable5, EffectTable6;
extern const EffectKernel EffectGrayscale, EffectTintedGray, EffectTintedGray2, EffectThreshold,
    EffectSolarize, EffectDesaturate, EffectSineCurve;
extern const EffectKernel EffectNoiseMono, EffectNoiseColor;

// These look at other pixels, and take the whole picture.
extern const EffectKernel EffectEmboss, EffectBlur, EffectCornerAverage, EffectCornerAverageRepeated;
extern const EffectKernel EffectMosaic, EffectMosaicGrid;
extern const EffectKernel EffectPictureTiles;

}  // namespace framclip
