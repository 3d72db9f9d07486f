/*
 * Picks the row-writing kernel for a stepped resize. A table holds one plain member per format and
 * method, and zoom takes its kernel straight from there. For 32-bit formats, Fast and FastBilinear
 * go through candidate lists instead, where the processor's instruction sets and the job's width,
 * quality and alignment decide.
 */
#include "engine/resize/stepped/SteppedKernels.h"

#include <iterator>

#include "engine/kernels/Kernel.h"

namespace framclip {
namespace {

struct PlainMembers {
    // Addresses of the kernel variables: their values are set in other sources, so a constexpr
    // table cannot read them.
    const SteppedKernel *Fast, *FastBilinear, *Zoom;
};

// In the order of AllFormats.
constexpr PlainMembers MembersByFormat[] = {
    {&FastRGB8, &FastBilinearRGB8, &ZoomRGB8},       {&FastRGB16, &FastBilinearRGB555, &ZoomRGB16},
    {&FastRGB16, &FastBilinearRGB565, &ZoomRGB16},   {&FastRGB24, &FastBilinearRGB24, &ZoomRGB24},
    {&FastRGB32, &FastBilinearRGB32, &ZoomRGB32},    {&FastRGB32, &FastBilinearRGB32, &ZoomRGB32},
    {&FastUYVY, &FastBilinearUYVY, &ZoomUYVY},       {&FastYUY2, &FastBilinearYUY2, &ZoomYUY2},
    {&FastYVYU, &FastBilinearYVYU, &ZoomYVYU},       {&FastPlanar, &FastBilinearPlanar, &ZoomPlanar},
    {&FastPlanar, &FastBilinearPlanar, &ZoomPlanar}, {&FastPlanar, &FastBilinearPlanar, &ZoomPlanar},
    {&FastNV12, &FastBilinearNV12, &ZoomNV12},
};
// This checks the count, not the order; a row in the wrong place would still compile.
static_assert(std::size(MembersByFormat) == AllFormats.size());

bool OddWidth(const SteppedJob& job) {
    return job.Target.Width % 2 != 0;
}

bool HighQuality(const SteppedJob& job) {
    return job.Quality != QualityLevel::Fast;
}

bool Aligned(const SteppedJob& job) {
    return IsAligned(job.Source.Pixels.Data) && IsAligned(job.Target.Pixels.Data);
}

// FastRGB32MMX carries no condition although it is for even widths, so it relies on the OddWidth
// entry above it. The last entry asks for nothing, which leaves a member for any job.
constexpr Candidate<SteppedKernel, SteppedJob> Fast32Members[] = {
    {&FastRGB32MMXOdd, Tier::MMX, OddWidth},
    {&FastRGB32MMXHQ, Tier::MMX, HighQuality},
    {&FastRGB32MMX, Tier::MMX},
    {&FastRGB32},
};
constexpr Candidate<SteppedKernel, SteppedJob> FastBilinear32Members[] = {
    {&FastBilinearRGB32SSE2, Tier::SSE2, Aligned},
    {&FastBilinearRGB32MMX, Tier::MMX},
    {&FastBilinearRGB32},
};

}  // namespace

const SteppedKernel& SelectSteppedKernel(ResizeMethod method, const SteppedJob& job, InstructionSets sets) {
    const FormatCode format = job.Source.Format;
    // The format codes must follow each other without gaps: a format two above the first gets row
    // 2.
    const PlainMembers& plain = MembersByFormat[static_cast<int>(format) - static_cast<int>(AllFormats[0])];
    // The auto& passes on the reference; a copy would die with this call and leave the caller a
    // dangling one.
    const auto choose = [&](std::span<const Candidate<SteppedKernel, SteppedJob>> members) -> auto& {
        return Choose(members, sets, job);
    };
    switch (method) {
    case ResizeMethod::Fast: return Is32Bit(format) ? choose(Fast32Members) : *plain.Fast;
    case ResizeMethod::FastBilinear:
        return Is32Bit(format) ? choose(FastBilinear32Members) : *plain.FastBilinear;
    default: return *plain.Zoom;
    }
}

}  // namespace framclip
