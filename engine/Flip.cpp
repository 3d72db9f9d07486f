/*
 * Swaps the rows of a frame top for bottom, in place, plane by plane within each band. The kernel
 * is chosen once from the format, the row measure and the alignment of the planes, and then serves
 * every band and plane.
 */
#include "engine/Flip.h"

#include "engine/kernels/moves/MoveChoice.h"

namespace framclip {
namespace {

using FlipTier = MoveTier<FlipKernel>;

// Rows are the width in pixels; for 4:2:0 the stride in bytes. Aligned: every plane of the frame.
constexpr FlipTier Rgb32Members[] = {
    {&FlipRGB32SSE2, Tier::SSE2, AlignedTo<4>},
    {&FlipRGB32MMX, Tier::MMX, RowsOf<2>},
    {&FlipRGB32},
};
constexpr FlipTier PackedMembers[] = {
    {&FlipPackedSSE2, Tier::SSE2, AlignedTo<16>},
    {&FlipPackedMMX, Tier::MMX, RowsOf<8>},
    {&FlipPacked, Tier::Plain, nullptr, &FlipPackedAligned, RowsOf<4>},
};
constexpr FlipTier PlanarMembers[] = {
    {&FlipPlanarSSE2, Tier::SSE2, AlignedTo<32>},
    {&FlipPlanarMMX, Tier::MMX, RowsOf<8>},
    {&FlipPlanar, Tier::Plain, nullptr, &FlipPlanarAligned, RowsOf<4>},
};
constexpr FlipTier Nv12Members[] = {
    {&FlipNV12SSE2, Tier::SSE2, AlignedTo<32>},
    {&FlipNV12MMX, Tier::MMX, RowsOf<8>},
    {&FlipNV12, Tier::Plain, nullptr, &FlipNV12Aligned, RowsOf<4>},
};

// RGB24 and RGB8 have no table of their own here and use the packed one.
std::span<const FlipTier> MembersFor(FormatCode format) {
    if (Is420(format))
        return IsNV12(format) ? Nv12Members : PlanarMembers;
    if (Is32Bit(format))
        return Rgb32Members;
    return PackedMembers;
}

}  // namespace

const FlipKernel& SelectFlipKernel(const ConstFrameView& frame, InstructionSets sets) {
    const std::int64_t row = Is420(frame.Format) ? frame.Pixels.Stride : frame.Width;
    // Source and target are the same frame, so one measure stands for both.
    return ChooseMove(MembersFor(frame.Format), sets, {.Rows = {row, row}, .Aligned = PlanesAligned(frame)});
}

void FlipVertical(const FrameView& frame, const Execution& execution) {
    const FlipKernel flip = SelectFlipKernel(frame, execution.Sets);
    // A band of n rows stands for n / 2 rows from the top and their mirror rows.
    execution.Run({TCSCJobKind::Flip, frame.Format, frame.Height}, [&](Band band) {
        for (int index = 0; index < frame.PlaneCount(); ++index) {
            // Later planes have half the rows. For rows 0 to 240 of 480, luma swaps pairs 0 to 120
            // and chroma pairs 0 to 60. Dividing both ends, not the count, lets neighbouring bands
            // meet without skipping or repeating a pair.
            const int rowsPerPair = index == 0 ? 2 : 4;
            flip(frame.Plane(index), band.First / rowsPerPair, (band.First + band.Count) / rowsPerPair);
        }
    });
}

}  // namespace framclip
