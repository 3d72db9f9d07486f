#include <xmmintrin.h>

#include "engine/kernels/dither/MmxChannels.h"
#include "engine/palette/PaletteSearch.h"
#include "engine/palette/Quantize.h"
#include "engine/palette/QuantizeRows.h"

namespace framclip {
namespace {

// The fourth byte is masked out: it would draw opaque pixels from the octree's colours to the white fill.
int FindBySad(const Palette& palette, Pixel32 color) {
    const auto channels = [](Pixel32 value) { return IntToMmx(value & ~OpaqueAlpha); };
    return FindNearest<Ties::ToLast>(palette, [&, wanted = channels(color)](Pixel32 entry) {
        return MmxToInt(_mm_sad_pu8(wanted, channels(entry)));
    });
}

}  // namespace

const QuantizeKernel QuantizeNearestMMX = MapPixels<Mmx, FindBySad>;
const QuantizeKernel QuantizePaletteMMX = MapPixels<Mmx, FindBySad>;
const QuantizeKernel QuantizeDitheredNearestMMX = DitherPixels<MmxChannels, FindBySad, FloydSteinberg>;
const QuantizeKernel QuantizeDitheredPaletteMMX = DitherPixels<MmxChannels, FindBySad, FloydSteinberg>;
const QuantizeKernel QuantizeFastDitheredNearestMMX = DitherPixels<MmxChannels, FindBySad, RightAndBelow>;
const QuantizeKernel QuantizeFastDitheredPaletteMMX = DitherPixels<MmxChannels, FindBySad, RightAndBelow>;

}  // namespace framclip
