/*
 * Chooses a palette for an image, keeps it in the object, and runs a quantizing kernel over the
 * image in bands of rows. Depending on the type, the palette is the system's halftone one or is
 * computed from the pixels.
 */
#include "engine/palette/ColorQuantization.h"

#include <algorithm>

#include "engine/kernels/Pixels.h"
#include "engine/palette/Quantize.h"
#include "platform/os/HalftonePalette.h"

namespace framclip {
namespace {

Palette LoadHalftonePalette() {
    Palette palette;
    // Filled first, because the transform overwrites only as many entries as there are halftone
    // colours.
    palette.fill(PaletteFill);
    std::ranges::transform(SystemHalftoneColors(), palette.begin(),
                           [](std::uint32_t color) { return color | OpaqueAlpha; });
    return palette;
}

}  // namespace

Palette TOctreePalette::PaletteFor(const ConstFrameView& pixels, QuantizationType type) {
    if (UsesHalftonePalette(type))
        return LoadHalftonePalette();
    FQuantizer.ProcessImage(pixels);
    return FQuantizer.GetColorTable();
}

const Palette& TOctreePalette::RGB32ToRGB8Quantized(const FrameView& pixels, QuantizationType type,
                                                    const Execution& execution) {
    // Chosen before anything changes, so without a kernel the palette and the pixels stay as they
    // were.
    const QuantizeKernel* const quantize = SelectQuantizeKernel(type, execution.Sets);
    if (!quantize)
        return GetPalette();

    // Once, before the bands start: they only look colours up.
    SetPalette(PaletteFor(pixels, type));
    BuildInverseMap();

    // A copy, so that dropping the pool leaves the caller's settings alone.
    Execution banded = execution;
    if (execution.Quality != QualityLevel::Fast)
        banded.Pool = nullptr;
    // Error diffusion starts afresh in every band.
    const bool dithers = type != QuantizationType::Nearest && type != QuantizationType::Palette;
    banded.Run({TCSCJobKind::Quantize, pixels.Format, pixels.Height, dithers},
               [&](Band band) { (*quantize)(*this, pixels.Rows(band.First, band.Count)); });
    return GetPalette();
}

}  // namespace framclip
