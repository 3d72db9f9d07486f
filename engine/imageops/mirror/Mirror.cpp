/*
 * Mirrors a frame in place by handing bands of its rows to the kernel that suits them. Mirror has
 * the execution split the height, and MirrorBand asks SelectMirrorKernel for a kernel and runs it
 * on its band. The choice depends on the format, the allowed instruction sets, the width and the
 * alignment. It is made anew for every band, which is harmless because all members of a format
 * write the same bytes.
 */
#include "engine/imageops/mirror/Mirror.h"

#include "engine/kernels/Kernel.h"

namespace framclip {
namespace {

// The moduli give every plane an even number of vectors. Planar formats need 32 for MMX, since a
// chroma row has half the width: 16 bytes, or two vectors of 8. SSE2 doubles that to 64.
template <int Modulus>
bool WidthOf(const ConstFrameView& band) {
    return band.Width % Modulus == 0;
}

template <int Modulus>
bool AlignedWidthOf(const ConstFrameView& band) {
    return IsAligned(band.Pixels.Data) && WidthOf<Modulus>(band);
}

using MirrorCandidate = Candidate<MirrorKernel, ConstFrameView>;

// The SSE2 member takes twice the width modulus of the MMX one.
template <int Modulus, const MirrorKernel& Plain, const MirrorKernel& Mmx, const MirrorKernel& Sse2>
constexpr MirrorCandidate Members[3] = {
    {&Sse2, Tier::SSE2, AlignedWidthOf<2 * Modulus>},
    {&Mmx, Tier::MMX, WidthOf<Modulus>},
    {&Plain},
};
// Pixels of three bytes have no vector member, so the plain one takes every width.
constexpr MirrorCandidate Rgb24Members[] = {{&MirrorRGB24}};

std::span<const MirrorCandidate> MembersFor(FormatCode format) {
    using enum FormatCode;
    switch (format) {
    case RGB8: return Members<16, MirrorRGB8, MirrorRGB8MMX, MirrorRGB8SSE2>;
    case RGB555:
    case RGB565: return Members<8, MirrorRGB16, MirrorRGB16MMX, MirrorRGB16SSE2>;
    case RGB24: return Rgb24Members;
    case RGB32:
    case ARGB32: return Members<8, MirrorRGB32, MirrorRGB32MMX, MirrorRGB32SSE2>;
    case UYVY: return Members<8, MirrorUYVY, MirrorUYVYMMX, MirrorUYVYSSE2>;
    case YUY2: return Members<8, MirrorYUY2, MirrorYUY2MMX, MirrorYUY2SSE2>;
    case YVYU: return Members<8, MirrorYVYU, MirrorYVYUMMX, MirrorYVYUSSE2>;
    // The order of the U and V planes does not matter here, because each plane is reversed by
    // itself.
    case YV12:
    case IYUV:
    case I420: return Members<32, MirrorPlanar, MirrorPlanarMMX, MirrorPlanarSSE2>;
    case NV12: return Members<16, MirrorNV12, MirrorNV12MMX, MirrorNV12SSE2>;
    default: return {};
    }
}

}  // namespace

// The empty list has to be caught first, because Choose returns a reference and so needs a member
// to refer to.
const MirrorKernel* SelectMirrorKernel(const ConstFrameView& band, InstructionSets sets) {
    const auto members = MembersFor(band.Format);
    return members.empty() ? nullptr : &Choose(members, sets, band);
}

// A band whose format has no kernel is left as it is, without an error.
void MirrorBand(const FrameView& band, InstructionSets sets) {
    if (const MirrorKernel* mirror = SelectMirrorKernel(band, sets))
        (*mirror)(band);
}

void Mirror(const FrameView& frame, const Execution& execution) {
    execution.Run({TCSCJobKind::Mirror, frame.Format, frame.Height},
                  [&](Band band) { MirrorBand(frame.Rows(band.First, band.Count), execution.Sets); });
}

}  // namespace framclip
