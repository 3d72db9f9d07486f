/*
 * Converts whole frames between formats: by a direct kernel or a copy, by a dither kernel for
 * 16-bit targets when dithering is on, and through a palette for RGB8. Dithering and quantizing
 * work on RGB32 pixels that they may change, so ConvertFrame and QuantizeFrame first fill the one
 * FConvertBuffer; two such calls on one object must not overlap. HasWork stands before the choice
 * of a kernel at each entry point.
 */
#include "engine/Conversion.h"

#include <stdexcept>

#include "engine/ConversionDispatch.h"
#include "engine/ConversionTable.h"

namespace framclip {
namespace {

using enum TCSCJobKind;

// A code without planes is turned away before the sizes are compared, so it never throws, even
// when the sizes differ.
bool HasWork(const ConstFrameView& source, const ConstFrameView& target) {
    if (source.PlaneCount() == 0 || target.PlaneCount() == 0)
        return false;
    if (source.Extent() != target.Extent())
        throw std::invalid_argument("A conversion needs two frames of one size");
    return source.Width > 0 && source.Height > 0;
}

Execution WithoutPool(Execution execution) {
    execution.Pool = nullptr;
    return execution;
}

// By a direct kernel or a copy.
void ConvertDirectly(TCSCJobKind job, const ConstFrameView& source, const FrameView& target,
                     const Execution& execution) {
    // The cell depends on formats and quality alone, so one search serves all bands.
    const ConversionCell* const cell = FindCell(job, source.Format, target.Format, execution.Quality);
    const auto memberFor = [&](Band band) {
        return SelectConversion(job, cell, source.Rows(band.First, band.Count),
                                target.Rows(band.First, band.Count), execution.Sets)
            .Member;
    };
    // With null here the target stays as it was.
    const Kernel* const whole = memberFor({0, source.Height});
    if (!whole)
        return;
    TCSCJob rows{job, job == FromRGB32 ? target.Format : source.Format, source.Height};
    // Each band has a member chosen for it, and the tiers need not write the same bytes: unless every
    // cut runs the frame's member throughout, the bands stay fixed.
    rows.Banded = !execution.EveryCut(rows, [&](Band band) { return memberFor(band) == whole; });
    // A fixed band may get another member than the frame. Of RGB32 to NV12 with 6 rows, the frame
    // passes the rule of even height, but a band of 3 rows fails it and gets the plain member.
    execution.Run(rows, [&](Band band) {
        (*(rows.Banded ? memberFor(band) : whole))(source.Rows(band.First, band.Count),
                                                   target.Rows(band.First, band.Count));
    });
}

}  // namespace

void Conversion::ConvertFrame(const ConstFrameView& source, const FrameView& target,
                              const Execution& execution) {
    if (!HasWork(source, target))
        return;
    // The fit is asked of the source itself, not of its RGB32 copy, so the rules of the direct
    // pair decide which dither kernel runs.
    if (Dithers(source.Format, target.Format))
        Dither(WorkingCopy(source, execution), target, MmxFits(Convert, source, target), execution);
    else
        ConvertDirectly(Convert, source, target, execution);
}

const Palette& Conversion::QuantizeFrame(const ConstFrameView& source, const FrameView& target,
                                         TOctreePalette& store, QuantizationType type,
                                         const Execution& execution) {
    if (HasWork(source, target)) {
        const FrameView pixels = WorkingCopy(source, execution);
        // The inner call comes first: it yields the palette against which the indices are then
        // written.
        RGB32ToRGB8(pixels, target, store.RGB32ToRGB8Quantized(pixels, type, execution));
    }
    // Without work this is the palette that the store already had.
    return store.GetPalette();
}

void Conversion::ConvertToRGB32(const ConstFrameView& source, const FrameView& pixels,
                                const Execution& execution) {
    if (HasWork(source, pixels))
        ConvertDirectly(ToRGB32, source, pixels, execution);
}

void Conversion::ConvertFromRGB32(const FrameView& pixels, const FrameView& target,
                                  const Execution& execution) const {
    if (!HasWork(pixels, target))
        return;
    const bool dithers = Dithers(pixels.Format, target.Format);
    if (!dithers && target.Format != FormatCode::RGB8)
        return ConvertDirectly(FromRGB32, pixels, target, execution);

    // Dithering starts afresh in every band.
    execution.Run({FromRGB32, target.Format, pixels.Height, dithers}, [&](Band band) {
        // The fit is judged by the band. For RGB555, a band of 2 by 1 pixels is below the least
        // area of 4, though its frame may pass.
        const FrameView from = pixels.Rows(band.First, band.Count);
        const FrameView to = target.Rows(band.First, band.Count);
        if (dithers)
            Dither(from, to, MmxFits(FromRGB32, from, to), execution);
        else
            RGB32ToRGB8(from, to, *target.Colors);
    });
}

// Equal formats need no dithering, so they stay on the direct path.
bool Conversion::Dithers(FormatCode from, FormatCode to) const {
    return FDitheringType != DitheringType::None && from != to &&
           (to == FormatCode::RGB555 || to == FormatCode::RGB565);
}

void Conversion::Dither(const FrameView& pixels, const FrameView& target, bool mmxFits,
                        const Execution& execution) const {
    const DitherOptions options{FDitheringType, FMatrix, execution.Quality};
    if (const DitherKernel* const dither =
            SelectDitherKernel(target.Format, options, execution.Sets, mmxFits))
        (*dither)(pixels, target);
}

FrameView Conversion::WorkingCopy(const ConstFrameView& source, const Execution& execution) {
    // The copy keeps the source's row order. The next call reshapes the same buffer, so the view
    // serves one conversion only.
    const FrameView pixels =
        FConvertBuffer.Reshape({FormatCode::RGB32, source.Width, source.Height, source.TopDown});
    ConvertToRGB32(source, pixels, WithoutPool(execution));
    return pixels;
}

}  // namespace framclip
