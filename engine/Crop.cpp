/*
 * Turns margins into a window that suits the pixel format, then copies that window out of a frame
 * band by band. CropWindow only does arithmetic and touches no pixels. CropCopy chooses a kernel
 * once, from the table for the frame's format, and runs it on the same rows of the window and of
 * the target. Each table ends in a member without a condition of its own.
 */
#include "engine/Crop.h"

#include <algorithm>

#include "engine/kernels/moves/MoveChoice.h"
#include "engine/kernels/moves/Moves.h"

namespace framclip {
namespace {

using CropTier = MoveTier<Kernel>;

// Rows are the bytes of the frame's row and of the window's, without padding. Aligned: the first plane of
// both frames.
constexpr CropTier Rgb32Members[] = {
    {&CropRGB32SSE2, Tier::SSE2, AlignedTo<1, 16, 16>},
    {&CropRGB32MMX, Tier::MMX, StridesOf<8>},
    {&CropRGB32},
};
constexpr CropTier Rgb24Members[] = {
    {&CropRGB24MMX, Tier::MMX, StridesOf<8>},
    {&CropRGB24},
};
constexpr CropTier PackedMembers[] = {
    {&CropPackedSSE2, Tier::SSE2, AlignedTo<16, 16, 16>},
    {&CropPackedMMX, Tier::MMX, RowsOf<8>},
    {&CropPacked, Tier::Plain, nullptr, &CropPackedAligned, RowsOf<4>},
};
constexpr CropTier PlanarMembers[] = {
    {&CropPlanarSSE2, Tier::SSE2, AlignedTo<32, 32, 32>},
    {&CropPlanarMMX, Tier::MMX, RowsOf<16>},
    {&CropPlanar, Tier::Plain, nullptr, &CropPlanarAligned, RowsOf<8>},
};
constexpr CropTier Nv12Members[] = {
    {&CropNV12SSE2, Tier::SSE2, AlignedTo<32, 32, 16>},
    {&CropNV12MMX, Tier::MMX, RowsOf<16>},
    {&CropNV12, Tier::Plain, nullptr, &CropNV12Aligned, RowsOf<8>},
};

// What no test catches, RGB8 included, falls to the packed table, so a format with another layout
// needs a test before that.
std::span<const CropTier> MembersFor(FormatCode format) {
    if (Is32Bit(format))
        return Rgb32Members;
    if (format == FormatCode::RGB24)
        return Rgb24Members;
    if (IsPlanar420(format))
        return PlanarMembers;
    if (IsNV12(format))
        return Nv12Members;
    return PackedMembers;
}

}  // namespace

std::optional<Rect> CropWindow(Size frame, Margins margins, FormatCode format, bool align8) {
    // On a width of 100, a margin of -5 becomes 0 and one of 130 becomes 100.
    const auto limit = [](int margin, int side) { return std::min(std::max(margin, 0), side); };
    const Rect asked{limit(margins.Left, frame.Width), limit(margins.Top, frame.Height),
                     frame.Width - limit(margins.Right, frame.Width),
                     frame.Height - limit(margins.Bottom, frame.Height)};
    if (asked.IsEmpty() || asked == Rect::Of(frame))
        return std::nullopt;

    const bool yuv = IsYUVFormat(format);
    const int multiple = align8 ? 8 : yuv ? 2 : 1;
    const Size size = AlignSize(asked.Extent(), {multiple, multiple});
    // Left margin 3 on a width of 720 with `align8`: 717 shrinks to 712, half of the lost 5 is 2,
    // and the window starts at 5, or at 4 for YUV.
    const int left = asked.Left + (asked.Width() - size.Width) / 2;
    const int top = asked.Top + (asked.Height() - size.Height) / 2;
    // With `align8`, only 4:2:0 needs an even first row; other YUV formats may then start on any
    // row.
    const bool evenTop = align8 ? Is420(format) : yuv;
    // Aligning moves the window only towards the origin, so it still ends within the frame, though
    // it may start one pixel inside the margin.
    const Rect window = Rect::At(AlignDown(left, yuv ? 2 : 1), AlignDown(top, evenTop ? 2 : 1), size);
    return window.IsEmpty() ? std::nullopt : std::optional(window);
}

const Kernel& SelectCropKernel(const ConstFrameView& frame, const Rect& window, const ConstFrameView& target,
                               InstructionSets sets) {
    const std::int64_t pixel = Describe(frame.Format).BytesPerPixel;
    // Left counts because an aligned frame says nothing of where the window begins: at 4 bytes a
    // pixel, column 2 lies 8 bytes in.
    const MoveCall call{.Rows = {frame.Width * pixel, window.Width() * pixel},
                        .Strides = {frame.Pixels.Stride, target.Pixels.Stride},
                        .Left = window.Left * pixel,
                        .Aligned = IsAligned(frame.Pixels.Data) && IsAligned(target.Pixels.Data)};
    return ChooseMove(MembersFor(frame.Format), sets, call);
}

void CropCopy(const ConstFrameView& frame, const Rect& window, const FrameView& target,
              const Execution& execution) {
    // Takes the whole frame, not `kept`, whose data pointer has already moved to the window.
    const Kernel copy = SelectCropKernel(frame, window, target, execution.Sets);
    const ConstFrameView kept = frame.Window(window);
    const TCSCJob job{TCSCJobKind::Crop, frame.Format, kept.Height};
    execution.LimitedBy(kept.Extent()).Run(job, [&](Band band) {
        copy(kept.Rows(band.First, band.Count), target.Rows(band.First, band.Count));
    });
}

}  // namespace framclip
