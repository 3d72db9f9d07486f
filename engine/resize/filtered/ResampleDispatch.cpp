/*
 * Chooses the kernel for a call from the list of its format. Each list ends with a member that has
 * no condition, so there is one to fit every call. One call can meet the conditions of several
 * entries, so their order matters: the narrower conditions stand before the wider ones that would
 * cover them.
 */
#include "engine/kernels/Kernel.h"
#include "engine/resize/filtered/Resample.h"

namespace framclip {
namespace {

// Asks for whole blocks of rows and columns; the default of 1 accepts any count. With aligned
// frames, 1080 target rows pass for 4, 2 and 1, 1082 for 2 and 1, and 1083 for 1 only.
template <int Rows, int Columns = 1>
bool AlignedBlocksOf(const ResampleCall& call) {
    return call.Aligned && call.TargetRows % Rows == 0 && call.SourceColumns % Columns == 0;
}

bool Alpha(const ResampleCall& call) {
    return call.ResizeAlpha;
}

bool Lobes(const ResampleCall& call) {
    return call.NegativeLobes;
}

bool AlphaAndLobes(const ResampleCall& call) {
    return Alpha(call) && Lobes(call);
}

using ResampleCandidate = Candidate<ResampleKernel, ResampleCall>;

// The lists hold addresses of the kernel constants, not their values: an address can be used at
// compile time even when the constant is defined in another file.
constexpr ResampleCandidate Rgb8Members[] = {{&ResampleRGB8}};
constexpr ResampleCandidate Rgb555Members[] = {
    {&ResampleRGB555SSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleRGB555SSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleRGB555SSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleRGB555MMX, Tier::MMX},
    {&ResampleRGB555},
};
constexpr ResampleCandidate Rgb565Members[] = {
    {&ResampleRGB565SSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleRGB565SSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleRGB565SSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleRGB565MMX, Tier::MMX},
    {&ResampleRGB565},
};
constexpr ResampleCandidate Rgb24Members[] = {
    {&ResampleRGB24SSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleRGB24SSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleRGB24SSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleRGB24MMX, Tier::MMX},
    {&ResampleRGB24},
};
// The SSE2 members filter the fourth byte whatever ResizeAlpha says; it decides only among the MMX
// and plain ones. There an entry with the Alpha condition stands before the one without, which
// fits the same call.
constexpr ResampleCandidate Rgb32Members[] = {
    {&ResampleRGB32SSE2x5, Tier::SSE2, AlignedBlocksOf<4, 5>},
    {&ResampleRGB32SSE2x4b, Tier::SSE2, AlignedBlocksOf<4, 4>},
    {&ResampleRGB32SSE2x2b, Tier::SSE2, AlignedBlocksOf<2, 4>},
    {&ResampleRGB32SSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleRGB32SSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleRGB32SSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleARGB32MMX, Tier::MMX, Alpha},
    {&ResampleRGB32MMX, Tier::MMX},
    {&ResampleARGB32Clamped, Tier::Plain, AlphaAndLobes},
    {&ResampleARGB32, Tier::Plain, Alpha},
    {&ResampleRGB32Clamped, Tier::Plain, Lobes},
    {&ResampleRGB32},
};
constexpr ResampleCandidate UyvyMembers[] = {
    {&ResampleUYVYSSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleUYVYSSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleUYVYSSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleUYVYMMX, Tier::MMX},
    {&ResampleUYVY},
};
constexpr ResampleCandidate Yuy2Members[] = {
    {&ResampleYUY2SSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleYUY2SSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleYUY2SSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleYUY2MMX, Tier::MMX},
    {&ResampleYUY2},
};
constexpr ResampleCandidate YvyuMembers[] = {
    {&ResampleYVYUSSE2x4, Tier::SSE2, AlignedBlocksOf<4>},
    {&ResampleYVYUSSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleYVYUSSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleYVYUMMX, Tier::MMX},
    {&ResampleYVYU},
};
// Here the row count also affects the bytes: with aligned frames an even count admits the x2
// member, which takes chroma from the upper pixel pair, while an odd count leaves those that use
// all four pixels.
constexpr ResampleCandidate PlanarMembers[] = {
    {&ResamplePlanarSSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResamplePlanarSSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResamplePlanarMMX, Tier::MMX},
    {&ResamplePlanar},
};
constexpr ResampleCandidate Nv12Members[] = {
    {&ResampleNV12SSE2x2, Tier::SSE2, AlignedBlocksOf<2>},
    {&ResampleNV12SSE2, Tier::SSE2, AlignedBlocksOf<1>},
    {&ResampleNV12MMX, Tier::MMX},
    {&ResampleNV12},
};

std::span<const ResampleCandidate> MembersFor(FormatCode format) {
    switch (format) {
    case FormatCode::RGB8: return Rgb8Members;
    case FormatCode::RGB555: return Rgb555Members;
    case FormatCode::RGB565: return Rgb565Members;
    case FormatCode::RGB24: return Rgb24Members;
    case FormatCode::RGB32:
    case FormatCode::ARGB32: return Rgb32Members;
    case FormatCode::UYVY: return UyvyMembers;
    case FormatCode::YUY2: return Yuy2Members;
    case FormatCode::YVYU: return YvyuMembers;
    case FormatCode::NV12: return Nv12Members;
    // Any format not named above is handled as 4:2:0 with separate chroma planes, so a new layout
    // needs its own case.
    default: return PlanarMembers;
    }
}

}  // namespace

// `sets` is a copy, so the change stays here. The result refers to the constant itself, so members
// can be told apart by address even where they hold the same function.
const ResampleKernel& SelectResampleKernel(const ResampleCall& call, InstructionSets sets) {
    // For 32 bits, allowing SSE2 also allows the MMX members that stand in for it.
    sets.MMX |= sets.SSE2 && Is32Bit(call.Format);
    return Choose(MembersFor(call.Format), sets, call);
}

}  // namespace framclip
