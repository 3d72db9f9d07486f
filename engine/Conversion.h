// Converting a frame from one format to another.
#pragma once

#include "engine/base/Buffer.h"
#include "engine/base/Execution.h"
#include "engine/kernels/dither/Dither.h"
#include "engine/palette/ColorQuantization.h"

namespace framclip {

// Row i goes to row i, whatever the row orders. A code that is no format converts nothing, and frames of
// different sizes throw std::invalid_argument. Nothing here writes to a constant view.
class Conversion {
public:
    void SetDitheringType(DitheringType type) { FDitheringType = type; }
    void SetOrderedDitherMatrix(OrderedDitherMatrix matrix) { FMatrix = matrix; }

    // To any format but RGB8, or from RGB8 to itself.
    void ConvertFrame(const ConstFrameView& source, const FrameView& target, const Execution& execution);
    // To RGB8. Returns the palette that the indices mean.
    const Palette& QuantizeFrame(const ConstFrameView& source, const FrameView& target, TOctreePalette& store,
                                 QuantizationType type, const Execution& execution);

    static void ConvertToRGB32(const ConstFrameView& source, const FrameView& pixels,
                               const Execution& execution);
    // Dithering may change `pixels`. RGB8 is written by exact match with the target's own palette.
    void ConvertFromRGB32(const FrameView& pixels, const FrameView& target, const Execution& execution) const;

private:
    bool Dithers(FormatCode from, FormatCode to) const;
    void Dither(const FrameView& pixels, const FrameView& target, bool mmxFits,
                const Execution& execution) const;
    FrameView WorkingCopy(const ConstFrameView& source, const Execution& execution);

    DitheringType FDitheringType = DitheringType::None;
    OrderedDitherMatrix FMatrix = OrderedDitherMatrix::Bayer4x4;
    FrameBuffer FConvertBuffer;  // Dithering and quantizing write to their source, so they get a copy.
};

}  // namespace framclip
