#include "engine/Flip.h"

namespace framclip {
namespace {

struct FlipCall {
    std::ptrdiff_t RowLength;  // The width in pixels; for 4:2:0 the stride.
    bool Aligned;
};

template <int Unit>
bool RowsOf(const FlipCall& call) {
    return call.RowLength % Unit == 0;
}

template <int Unit>
bool AlignedRowsOf(const FlipCall& call) {
    return call.Aligned && RowsOf<Unit>(call);
}

using FlipCandidate = Candidate<FlipKernel, FlipCall>;

constexpr FlipCandidate Rgb32Members[] = {
    {&FlipRGB32SSE2, Tier::SSE2, AlignedRowsOf<4>},
    {&FlipRGB32MMX, Tier::MMX, RowsOf<2>},
    {&FlipRGB32},
};
constexpr FlipCandidate PackedMembers[] = {
    {&FlipPackedSSE2, Tier::SSE2, AlignedRowsOf<16>},
    {&FlipPackedMMX, Tier::MMX, RowsOf<8>},
    {&FlipPackedAligned, Tier::Plain, RowsOf<4>},
    {&FlipPacked},
};
constexpr FlipCandidate PlanarMembers[] = {
    {&FlipPlanarSSE2, Tier::SSE2, AlignedRowsOf<32>},
    {&FlipPlanarMMX, Tier::MMX, RowsOf<8>},
    {&FlipPlanarAligned, Tier::Plain, RowsOf<4>},
    {&FlipPlanar},
};
constexpr FlipCandidate Nv12Members[] = {
    {&FlipNV12SSE2, Tier::SSE2, AlignedRowsOf<32>},
    {&FlipNV12MMX, Tier::MMX, RowsOf<8>},
    {&FlipNV12Aligned, Tier::Plain, RowsOf<4>},
    {&FlipNV12},
};

std::span<const FlipCandidate> MembersFor(FormatCode format) {
    if (Is420(format))
        return IsNV12(format) ? Nv12Members : PlanarMembers;
    if (Is32Bit(format))
        return Rgb32Members;
    return PackedMembers;
}

}  // namespace

const FlipKernel& SelectFlipKernel(const ConstFrameView& frame, InstructionSets sets) {
    const FlipCall call{Is420(frame.Format) ? frame.Pixels.Stride : frame.Width, PlanesAligned(frame)};
    return Choose(MembersFor(frame.Format), sets, call);
}

void FlipVertical(const FrameView& frame, const Execution& execution) {
    const FlipKernel flip = SelectFlipKernel(frame, execution.Sets);
    // A band of n rows stands for n / 2 rows from the top and their mirror rows.
    execution.Run({TCSCJobKind::Flip, frame.Format, frame.Height, CostOfMoving(frame)}, [&](Band band) {
        for (int index = 0; index < frame.PlaneCount(); ++index) {
            const int rowsPerPair = index == 0 ? 2 : 4;
            flip(frame.Plane(index), band.First / rowsPerPair, (band.First + band.Count) / rowsPerPair);
        }
    });
}

}  // namespace framclip
