// The making of RGB8. It takes two steps: RGB32ToRGB8Quantized chooses a palette and reduces a 32-bit
// frame to its colours, and RGB32ToRGB8 then writes their indices.
#pragma once

#include "engine/base/Execution.h"
#include "engine/palette/InverseMap.h"
#include "engine/palette/Octree.h"
#include "engine/palette/PaletteMatch.h"

namespace framclip {

// A converter's palette store: the palette in use, and the octree from which the next one may come.
// It takes some 200 KB, and allocates nothing more.
class TOctreePalette : public InverseMap {
public:
    // Until this is called, each frame's colours join those of the frames before it.
    void ResetQuantizer() { FQuantizer.Clear(); }

    // Makes every pixel equal, in all 32 bits, to an entry of the palette that it returns. At the fast
    // quality level the pool may share the work, and error diffusion then starts afresh in each band.
    // A number that is no mode changes neither the pixels nor the palette.
    const Palette& RGB32ToRGB8Quantized(const FrameView& pixels, QuantizationType type,
                                        const Execution& execution);

private:
    Palette PaletteFor(const ConstFrameView& pixels, QuantizationType type);

    TColorQuantizer FQuantizer;
};

}  // namespace framclip
