#include "engine/ConversionDispatch.h"

#include "engine/ConversionTable.h"
#include "engine/kernels/moves/Moves.h"

namespace framclip {
namespace {

std::int64_t PaddedRow(const ConstFrameView& frame) {
    return DIBStride(frame.Width, 8 * Describe(frame.Format).BytesPerPixel);
}

std::int64_t PaddedSize(const ConstFrameView& frame) {
    return DIBImageSize(frame.Width, frame.Height, Describe(frame.Format).BitCount);
}

bool Holds(const SizeRule& rule, const ConstFrameView& source, const ConstFrameView& target) {
    const int area = source.Width * source.Height;
    return source.Width % rule.WidthUnit == 0 && source.Width >= rule.MinWidth &&
           source.Height % rule.HeightUnit == 0 && area % rule.AreaUnit == 0 && area >= rule.MinArea &&
           PaddedSize(source) % rule.SourceUnit == 0 && PaddedRow(target) % rule.TargetRowUnit == 0 &&
           PaddedSize(target) % rule.TargetUnit == 0 && PaddedSize(target) >= rule.MinTarget;
}

struct CopyCall {
    std::int64_t RowLength;  // The padded row in bytes; for 4:2:0 the width.
    bool Aligned;
};

template <int Unit>
bool RowsOf(const CopyCall& call) {
    return call.RowLength % Unit == 0;
}

template <int Unit>
bool AlignedRowsOf(const CopyCall& call) {
    return call.Aligned && RowsOf<Unit>(call);
}

using CopyCandidate = Candidate<Kernel, CopyCall>;

constexpr CopyCandidate PackedCopies[] = {
    {&CopyPackedSSE2x16, Tier::SSE2, AlignedRowsOf<16>},
    {&CopyPackedSSE2, Tier::SSE2},
    {&CopyPackedMMX8, Tier::MMX, RowsOf<8>},
    {&CopyPackedMMX, Tier::MMX},
    {&CopyPacked},
};
constexpr CopyCandidate PlanarCopies[] = {
    {&CopyPlanarSSE2x32, Tier::SSE2, AlignedRowsOf<32>}, {&CopyPlanarSSE2, Tier::SSE2},
    {&CopyPlanarMMX16, Tier::MMX, RowsOf<16>},           {&CopyPlanarMMX, Tier::MMX},
    {&CopyPlanarAligned, Tier::Plain, RowsOf<8>},        {&CopyPlanar},
};
constexpr CopyCandidate Nv12Copies[] = {
    {&CopyNV12SSE2x16, Tier::SSE2, AlignedRowsOf<16>},
    {&CopyNV12SSE2, Tier::SSE2},
    {&CopyNV12MMX8, Tier::MMX, RowsOf<8>},
    {&CopyNV12MMX, Tier::MMX},
    {&CopyNV12Aligned, Tier::Plain, RowsOf<4>},
    {&CopyNV12},
};

std::span<const CopyCandidate> CopiesFor(FormatCode format) {
    if (Is420(format))
        return IsNV12(format) ? Nv12Copies : PlanarCopies;
    return PackedCopies;
}

const Kernel& SelectCopy(const ConstFrameView& source, bool planesAligned, InstructionSets sets) {
    const bool wholeRows = source.Format != FormatCode::RGB8 || source.Width % 16 == 0;
    const CopyCall call{Is420(source.Format) ? source.Width : PaddedRow(source), planesAligned && wholeRows};
    return Choose(CopiesFor(source.Format), sets, call);
}

}  // namespace

bool SameLayout(FormatCode a, FormatCode b) {
    return a == b || (Is32Bit(a) && Is32Bit(b)) || (IsPlanar420(a) && IsPlanar420(b));
}

ConversionChoice SelectConversion(TCSCJobKind job, const ConstFrameView& source, const ConstFrameView& target,
                                  InstructionSets sets, QualityLevel quality) {
    const bool planesAligned = PlanesAligned(source) && PlanesAligned(target);
    const ConversionCell* const cell = FindCell(job, source.Format, target.Format, quality);
    if (!cell) {
        const bool copies = SameLayout(source.Format, target.Format) && source.PlaneCount() > 0;
        return {copies ? &SelectCopy(source, planesAligned, sets) : nullptr};
    }

    // Only the ways to and from the working format look at the chroma planes.
    const bool aligned = job == TCSCJobKind::Convert
                             ? IsAligned(source.Pixels.Data) && IsAligned(target.Pixels.Data)
                             : planesAligned;
    const TierRules& rules = cell->Rules;
    const bool mmxFits = Holds(rules.Mmx, source, target);
    if (cell->Sse2Member && sets.SSE2 && aligned && Holds(rules.Sse2, source, target))
        return {cell->Sse2Member, Tier::SSE2, mmxFits};
    if (cell->MmxMember && sets.Allows(rules.MmxTier) && mmxFits)
        return {cell->MmxMember, rules.MmxTier, mmxFits};
    return {cell->PlainMember, Tier::Plain, mmxFits};
}

}  // namespace framclip
