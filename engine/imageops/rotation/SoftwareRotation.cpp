/*
 * Picks one rotation kernel for a frame's format and method, then runs it over the target in
 * bands. SelectRotationKernel looks the format up in a table and, for bilinear 32-bit frames, goes
 * on to choose by instruction set, alignment and ResizeAlpha. RotateFrame checks the formats,
 * converts the background once and hands every band the same kernel and call.
 */
#include "engine/imageops/rotation/SoftwareRotation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/kernels/Kernel.h"

namespace framclip {
namespace {

struct Members {
    FormatCode Format;
    const RotationKernel* Nearest;
    const RotationKernel* Bilinear;  // Null where there is a choice.
};

// Holds the addresses of the kernel pointers, since their values are set in other files and cannot
// be read in a constant expression. A format that is not listed gets no kernel.
constexpr Members MembersByFormat[] = {
    {FormatCode::RGB8, &RotateRGB8, &RotateRGB8Bilinear},
    {FormatCode::RGB555, &RotateRGB16, &RotateRGB555Bilinear},
    {FormatCode::RGB565, &RotateRGB16, &RotateRGB565Bilinear},
    {FormatCode::RGB24, &RotateRGB24, &RotateRGB24Bilinear},
    {FormatCode::RGB32, &RotateRGB32, nullptr},
    {FormatCode::ARGB32, &RotateRGB32, nullptr},
    {FormatCode::UYVY, &RotateUYVY, &RotateUYVYBilinear},
    {FormatCode::YUY2, &RotateYUY2, &RotateYUY2Bilinear},
    {FormatCode::YVYU, &RotateYVYU, &RotateYVYUBilinear},
    {FormatCode::YV12, &RotatePlanar, &RotatePlanarBilinear},
    {FormatCode::IYUV, &RotatePlanar, &RotatePlanarBilinear},
    {FormatCode::I420, &RotatePlanar, &RotatePlanarBilinear},
    {FormatCode::NV12, &RotateNV12, &RotateNV12Bilinear},
};

struct Blend32Call {
    bool Aligned;
    bool ResizeAlpha;
};

// Only the plain pair depends on ResizeAlpha; the vector members blend the fourth byte regardless.
// The last entry has no condition, so it can serve any call.
constexpr Candidate<RotationKernel, Blend32Call> Bilinear32Members[] = {
    {&RotateRGB32BilinearSSE2, Tier::SSE2, [](const Blend32Call& call) { return call.Aligned; }},
    {&RotateRGB32BilinearMMX, Tier::MMX},
    {&RotateARGB32Bilinear, Tier::Plain, [](const Blend32Call& call) { return call.ResizeAlpha; }},
    {&RotateRGB32Bilinear},
};

std::uint32_t BackgroundIn(FormatCode format, ColorValue color) {
    // clNone counts as colour 0 here, because the kernels need some value for pixels outside the
    // source.
    const Pixel32 quad = ColorToRGBQuad(color == clNone ? 0 : color);
    if (format == FormatCode::RGB555)
        return Rgb555::Pack(quad);
    if (format == FormatCode::RGB565)
        return Rgb565::Pack(quad);
    return IsYUVFormat(format) ? RGBToYUVColor(quad) : quad;
}

}  // namespace

const RotationKernel* SelectRotationKernel(const ConstFrameView& source, const ConstFrameView& target,
                                           RotationMethod method, const RotationContext& context) {
    const Members* members = std::ranges::find(MembersByFormat, source.Format, &Members::Format);
    // The table has no column for the system methods, so RotateInSoftware maps those to Nearest or
    // Bilinear before it comes here.
    if (members == std::end(MembersByFormat) || method > RotationMethod::Bilinear)
        return nullptr;
    if (method == RotationMethod::Nearest)
        return members->Nearest;
    if (members->Bilinear)
        return members->Bilinear;
    const Blend32Call call{PlanesAligned(source) && PlanesAligned(target), context.ResizeAlpha};
    return &Choose<RotationKernel, Blend32Call>(Bilinear32Members, context.How.Sets, call);
}

void RotateFrame(const ConstFrameView& source, const FrameView& target, const Rotation& rotation,
                 const RotationContext& context, TCSCJobKind kind) {
    if (!SameFormat(source.Format, target.Format))
        throw std::invalid_argument("A rotation keeps the format");
    // Chosen once for all bands: the members' results differ, and would show as stripes.
    const RotationKernel* rotate = SelectRotationKernel(source, target, rotation.Method, context);
    if (!rotate)
        return;
    // Lives on this stack frame and is captured by reference, so Run must be done with every band
    // before it returns.
    const RotationCall call{source, target, rotation.Angle, BackgroundIn(source.Format, rotation.Background),
                            context.PaletteStore};
    context.How.Run({kind, source.Format, target.Height}, [&](Band band) { (*rotate)(call, band); });
}

}  // namespace framclip
