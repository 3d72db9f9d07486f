/*
 * Binds the plain kernels to their searches and error weights, and picks the plain or the MMX
 * kernel for a mode.
 */
#include "engine/palette/Quantize.h"

#include "engine/kernels/dither/PlainChannels.h"
#include "engine/palette/QuantizeRows.h"

namespace framclip {

const QuantizeKernel QuantizeNearest = MapPixels<Plain, FindLastNearest>;
const QuantizeKernel QuantizePalette = MapPixels<Plain, FindLastNearest>;
const QuantizeKernel QuantizeDitheredNearest = DitherPixels<PlainChannels, FindLastNearest, FloydSteinberg>;
const QuantizeKernel QuantizeDitheredPalette = DitherPixels<PlainChannels, FindFirstNearest, FloydSteinberg>;
const QuantizeKernel QuantizeFastDitheredNearest =
    DitherPixels<PlainChannels, FindLastNearest, RightAndBelow>;
const QuantizeKernel QuantizeFastDitheredPalette =
    DitherPixels<PlainChannels, FindFirstNearest, RightAndBelow>;

// The table holds the addresses of the kernel pointers, because the MMX ones get their values in
// another file, where a constexpr table cannot read them.
const QuantizeKernel* SelectQuantizeKernel(QuantizationType type, InstructionSets sets) {
    // In the order of the modes.
    static constexpr const QuantizeKernel* Members[][2] = {
        {&QuantizeNearest, &QuantizeNearestMMX},
        {&QuantizePalette, &QuantizePaletteMMX},
        {&QuantizeDitheredNearest, &QuantizeDitheredNearestMMX},
        {&QuantizeDitheredPalette, &QuantizeDitheredPaletteMMX},
        {&QuantizeFastDitheredNearest, &QuantizeFastDitheredNearestMMX},
        {&QuantizeFastDitheredPalette, &QuantizeFastDitheredPaletteMMX},
    };
    // A negative number would become a huge size_t, so the one comparison below rejects numbers on
    // both sides of the range.
    const auto mode = static_cast<std::size_t>(type);
    return mode < std::size(Members) ? Members[mode][sets.Allows(Tier::MMXSSE)] : nullptr;
}

}  // namespace framclip
