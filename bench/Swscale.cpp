/*
 * Offers libswscale's scaler as a contestant that converts or resizes one picture per call.
 * Swscale only describes the job; preparing it sets the CPU flags, creates and checks a context
 * and draws both pictures, and the work it returns merely calls sws_scale. The forced CPU flags
 * apply to the whole process, so every preparation sets them again, and -1 brings back detection
 * after an SSE2 run.
 */
#include "bench/Swscale.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>

namespace framclip::bench {
namespace {

// In the order of FormatCode.
constexpr AVPixelFormat PixelFormats[] = {
    AV_PIX_FMT_NONE,    AV_PIX_FMT_PAL8,    AV_PIX_FMT_RGB555LE, AV_PIX_FMT_RGB565LE, AV_PIX_FMT_BGR24,
    AV_PIX_FMT_BGR0,    AV_PIX_FMT_BGRA,    AV_PIX_FMT_UYVY422,  AV_PIX_FMT_YUYV422,  AV_PIX_FMT_YVYU422,
    AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P,  AV_PIX_FMT_NV12};

constexpr int UpToSse2 =
    AV_CPU_FLAG_CMOV | AV_CPU_FLAG_MMX | AV_CPU_FLAG_MMXEXT | AV_CPU_FLAG_SSE | AV_CPU_FLAG_SSE2;

// A method without a case of its own runs as bilinear.
int FlagsOf(ResizeMethod filter) {
    switch (filter) {
    case ResizeMethod::Fast: return SWS_FAST_BILINEAR;
    case ResizeMethod::NearestNeighbor: return SWS_POINT;
    case ResizeMethod::Lanczos3: return SWS_LANCZOS;
    default: return SWS_BILINEAR;
    }
}

// Lends a frame's pointers and strides in arrays of four, as the library takes them; the fourth
// entries stay null and zero.
struct Planes {
    explicit Planes(const FrameView& frame)
        : Data{frame.Pixels.Data, frame.U.Data, frame.V.Data},
          Strides{int(frame.Pixels.Stride), int(frame.U.Stride), int(frame.V.Stride)} {}

    std::uint8_t* Data[4];
    int Strides[4];
};

}  // namespace

Contestant Swscale(PeerFrame from, PeerFrame to, PeerTier tier, ResizeMethod filter) {
    const int flags = FlagsOf(filter);
    const auto prepare = [=]() -> Work {
        // A context keeps the routines that it chose at its creation.
        av_force_cpu_flags(tier == PeerTier::Sse2 ? UpToSse2 : -1);
        // The work shares this context, which is freed with the last copy. sws_freeContext accepts
        // null, so the check can follow.
        const std::shared_ptr<SwsContext> context(
            sws_getContext(from.Extent.Width, from.Extent.Height, PixelFormats[static_cast<int>(from.Format)],
                           to.Extent.Width, to.Extent.Height, PixelFormats[static_cast<int>(to.Format)],
                           flags, nullptr, nullptr, nullptr),
            sws_freeContext);
        if (!context)
            throw std::runtime_error("libswscale refuses these frames");
        return [=, source = Picture(from.Format, from.Extent), target = Picture(to.Format, to.Extent)] {
            const Planes in(source->View()), out(target->View());
            sws_scale(context.get(), in.Data, in.Strides, 0, from.Extent.Height, out.Data, out.Strides);
        };
    };
    return {tier == PeerTier::Sse2 ? "libswscale, SSE2" : "libswscale", prepare};
}

}  // namespace framclip::bench
