#include "engine/Crop.h"

#include <algorithm>

#include "engine/kernels/moves/Moves.h"

namespace framclip {
namespace {

// All in bytes of the first plane.
struct CropCall {
    int Left, CroppedRow, SourceRow;
    std::ptrdiff_t SourceStride, CropStride;
    bool Aligned;
};

template <int Unit>
bool RowsOf(const CropCall& call) {
    return call.CroppedRow % Unit == 0 && call.SourceRow % Unit == 0;
}

template <int Unit>
bool StridesOf(const CropCall& call) {
    return call.SourceStride % Unit == 0 && call.CropStride % Unit == 0;
}

template <int RowUnit, int StrideUnit, int LeftUnit>
bool AlignedTo(const CropCall& call) {
    return call.Aligned && RowsOf<RowUnit>(call) && StridesOf<StrideUnit>(call) && call.Left % LeftUnit == 0;
}

using CropCandidate = Candidate<Kernel, CropCall>;

constexpr CropCandidate Rgb32Members[] = {
    {&CropRGB32SSE2, Tier::SSE2, AlignedTo<1, 16, 16>},
    {&CropRGB32MMX, Tier::MMX, StridesOf<8>},
    {&CropRGB32},
};
constexpr CropCandidate Rgb24Members[] = {
    {&CropRGB24MMX, Tier::MMX, StridesOf<8>},
    {&CropRGB24},
};
constexpr CropCandidate PackedMembers[] = {
    {&CropPackedSSE2, Tier::SSE2, AlignedTo<16, 16, 16>},
    {&CropPackedMMX, Tier::MMX, RowsOf<8>},
    {&CropPackedAligned, Tier::Plain, RowsOf<4>},
    {&CropPacked},
};
constexpr CropCandidate PlanarMembers[] = {
    {&CropPlanarSSE2, Tier::SSE2, AlignedTo<32, 32, 32>},
    {&CropPlanarMMX, Tier::MMX, RowsOf<16>},
    {&CropPlanarAligned, Tier::Plain, RowsOf<8>},
    {&CropPlanar},
};
constexpr CropCandidate Nv12Members[] = {
    {&CropNV12SSE2, Tier::SSE2, AlignedTo<32, 32, 16>},
    {&CropNV12MMX, Tier::MMX, RowsOf<16>},
    {&CropNV12Aligned, Tier::Plain, RowsOf<8>},
    {&CropNV12},
};

std::span<const CropCandidate> MembersFor(FormatCode format) {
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
    const auto limit = [](int margin, int side) { return std::min(std::max(margin, 0), side); };
    const Rect asked{limit(margins.Left, frame.Width), limit(margins.Top, frame.Height),
                     frame.Width - limit(margins.Right, frame.Width),
                     frame.Height - limit(margins.Bottom, frame.Height)};
    if (asked.IsEmpty() || asked == Rect::Of(frame))
        return std::nullopt;

    const bool yuv = IsYUVFormat(format);
    const int multiple = align8 ? 8 : yuv ? 2 : 1;
    const Size size = AlignSize(asked.Extent(), {multiple, multiple});
    const int left = asked.Left + (asked.Width() - size.Width) / 2;
    const int top = asked.Top + (asked.Height() - size.Height) / 2;
    const bool evenTop = align8 ? Is420(format) : yuv;
    const Rect window = Rect::At(AlignDown(left, yuv ? 2 : 1), AlignDown(top, evenTop ? 2 : 1), size);
    return window.IsEmpty() ? std::nullopt : std::optional(window);
}

const Kernel& SelectCropKernel(const ConstFrameView& frame, const Rect& window, const ConstFrameView& target,
                               InstructionSets sets) {
    const int pixel = Describe(frame.Format).BytesPerPixel;
    const CropCall call{window.Left * pixel,  window.Width() * pixel,
                        frame.Width * pixel,  frame.Pixels.Stride,
                        target.Pixels.Stride, IsAligned(frame.Pixels.Data) && IsAligned(target.Pixels.Data)};
    return Choose(MembersFor(frame.Format), sets, call);
}

void CropCopy(const ConstFrameView& frame, const Rect& window, const FrameView& target,
              const Execution& execution) {
    const Kernel copy = SelectCropKernel(frame, window, target, execution.Sets);
    const ConstFrameView kept = frame.Window(window);
    const TCSCJob job{TCSCJobKind::Crop, frame.Format, kept.Height, CostOfMoving(kept)};
    execution.LimitedBy(kept.Extent()).Run(job, [&](Band band) {
        copy(kept.Rows(band.First, band.Count), target.Rows(band.First, band.Count));
    });
}

}  // namespace framclip
