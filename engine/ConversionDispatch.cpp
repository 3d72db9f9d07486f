/*
 * Picks the member that converts a frame or a band, from the formats, sizes, alignment and
 * instruction sets of the call. A pair with a cell tries its SSE2 member, then its MMX member,
 * then takes the plain one; a pair without a cell gets a copy if both layouts agree, or null.
 * Nothing is stored between calls, so the bands of a frame can be asked about in any order.
 */
#include "engine/ConversionDispatch.h"

#include "engine/ConversionTable.h"
#include "engine/kernels/moves/MoveChoice.h"
#include "engine/kernels/moves/Moves.h"

namespace framclip {
namespace {

// For RGB24, 5 pixels are 15 bytes and count as 16.
std::int64_t PaddedRow(const ConstFrameView& frame) {
    return DIBStride(frame.Width, 8 * Describe(frame.Format).BytesPerPixel);
}

// This goes by BitCount instead of BytesPerPixel, so that the chroma of 4:2:0 counts too.
std::int64_t PaddedSize(const ConstFrameView& frame) {
    return DIBImageSize(frame.Width, frame.Height, Describe(frame.Format).BitCount);
}

// A default rule lets any frame pass, since 1 divides everything and the minimums are 0. Units are
// divisors and must not be 0. Width, height and area are read from the source alone, which relies
// on both frames having one size.
bool Holds(const SizeRule& rule, const ConstFrameView& source, const ConstFrameView& target) {
    const int area = source.Width * source.Height;
    return source.Width % rule.WidthUnit == 0 && source.Width >= rule.MinWidth &&
           source.Height % rule.HeightUnit == 0 && area % rule.AreaUnit == 0 && area >= rule.MinArea &&
           PaddedSize(source) % rule.SourceUnit == 0 && PaddedRow(target) % rule.TargetRowUnit == 0 &&
           PaddedSize(target) % rule.TargetUnit == 0 && PaddedSize(target) >= rule.MinTarget;
}

using CopyTier = MoveTier<Kernel>;

// Rows are the bytes of a padded row; for 4:2:0 the width, which is the bytes of a luma row without padding.
// Aligned: every plane of both frames, and for RGB8 a width that is a multiple of 16.
constexpr CopyTier PackedCopies[] = {
    {&CopyPackedSSE2, Tier::SSE2, nullptr, &CopyPackedSSE2x16, AlignedTo<16>},
    {&CopyPackedMMX, Tier::MMX, nullptr, &CopyPackedMMX8, RowsOf<8>},
    {&CopyPacked},
};
// A chroma row has half the bytes of a luma row, so these units are twice those of NV12: 32 bytes
// of luma leave 16 for each chroma row.
constexpr CopyTier PlanarCopies[] = {
    {&CopyPlanarSSE2, Tier::SSE2, nullptr, &CopyPlanarSSE2x32, AlignedTo<32>},
    {&CopyPlanarMMX, Tier::MMX, nullptr, &CopyPlanarMMX16, RowsOf<16>},
    {&CopyPlanar, Tier::Plain, nullptr, &CopyPlanarAligned, RowsOf<8>},
};
// Interleaved chroma rows are as long as luma rows, so one unit fits both planes.
constexpr CopyTier Nv12Copies[] = {
    {&CopyNV12SSE2, Tier::SSE2, nullptr, &CopyNV12SSE2x16, AlignedTo<16>},
    {&CopyNV12MMX, Tier::MMX, nullptr, &CopyNV12MMX8, RowsOf<8>},
    {&CopyNV12, Tier::Plain, nullptr, &CopyNV12Aligned, RowsOf<4>},
};

std::span<const CopyTier> CopiesFor(FormatCode format) {
    if (Is420(format))
        return IsNV12(format) ? Nv12Copies : PlanarCopies;
    return PackedCopies;
}

const Kernel& SelectCopy(const ConstFrameView& source, bool planesAligned, InstructionSets sets) {
    const bool wholeRows = source.Format != FormatCode::RGB8 || source.Width % 16 == 0;
    const std::int64_t row = Is420(source.Format) ? source.Width : PaddedRow(source);
    return ChooseMove(CopiesFor(source.Format), sets,
                      {.Rows = {row, row}, .Aligned = planesAligned && wholeRows});
}

}  // namespace

// The first test also holds for two equal codes that are no format; SelectConversion therefore
// checks the planes as well.
bool SameLayout(FormatCode a, FormatCode b) {
    return a == b || (Is32Bit(a) && Is32Bit(b)) || (IsPlanar420(a) && IsPlanar420(b));
}

ConversionChoice SelectConversion(TCSCJobKind job, const ConstFrameView& source, const ConstFrameView& target,
                                  InstructionSets sets, QualityLevel quality) {
    return SelectConversion(job, FindCell(job, source.Format, target.Format, quality), source, target, sets);
}

ConversionChoice SelectConversion(TCSCJobKind job, const ConversionCell* cell, const ConstFrameView& source,
                                  const ConstFrameView& target, InstructionSets sets) {
    const bool planesAligned = PlanesAligned(source) && PlanesAligned(target);
    if (!cell) {
        const bool copies = SameLayout(source.Format, target.Format) && source.PlaneCount() > 0;
        return {copies ? &SelectCopy(source, planesAligned, sets) : nullptr};
    }

    // Only the ways to and from the working format look at the chroma planes.
    const bool aligned = job == TCSCJobKind::Convert
                             ? IsAligned(source.Pixels.Data) && IsAligned(target.Pixels.Data)
                             : planesAligned;
    const TierRules& rules = cell->Rules;
    // A call that fails here can still get MMX, which asks for no alignment. RGB24 to RGB32 at 12
    // by 2 fails the SSE2 width unit of 8 but passes the MMX unit of 4.
    if (cell->Sse2Member && sets.SSE2 && aligned && Holds(rules.Sse2, source, target))
        return {cell->Sse2Member};
    if (cell->MmxMember && sets.Allows(rules.MmxTier) && Holds(rules.Mmx, source, target))
        return {cell->MmxMember};
    return {cell->PlainMember};
}

// Dithering asks this for RGB555 and RGB565 only, and their cells serve both qualities, so High
// finds the same cell as Fast would. Instruction sets are not looked at here.
bool MmxFits(TCSCJobKind job, const ConstFrameView& source, const ConstFrameView& target) {
    const ConversionCell* const cell = FindCell(job, source.Format, target.Format, QualityLevel::High);
    return cell && Holds(cell->Rules.Mmx, source, target);
}

}  // namespace framclip
