/*
 * Supplies what the benchmarks share: painted frames, converters, the warming up of pooled work,
 * labels and a memcpy to compare with. A picture is painted into a cache once and then handed out
 * as a copy, so that contestants can overwrite their frames without changing what later ones
 * receive. The cache has no lock, so pictures must be asked for from one thread at a time.
 */
#include "bench/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <tuple>

#include "engine/base/WorkerPool.h"

namespace framclip::bench {

namespace {

// Fills every plane with slow waves and a little noise. The generator starts from its default
// seed, so a format and size give the same picture in every run.
void Paint(const FrameView& view) {
    const FormatCode format = view.Format;
    std::minstd_rand grain;
    for (int index = 0; index < view.PlaneCount(); ++index) {
        const auto plane = view.Plane(index);
        const int channels = Describe(format).BytesPerPixel;
        for (int y = 0; y < plane.Rows; ++y) {
            for (int x = 0; x < plane.RowBytes; ++x) {
                // With four bytes per pixel, byte 6 of a row is channel 2 of pixel 1. The integer
                // division below gives all bytes of a pixel the same position, while the channel
                // sets the wave's direction and pace.
                const int channel = index + x % channels;
                const float wave =
                    std::sin(x / channels * 0.004f * (channel + 1) + y * 0.003f * (4 - channel));
                // The values stay between 122 − 90 = 32 and 122 + 90 + 7 = 219, so the cast to a
                // byte never wraps.
                plane.Row(y)[x] = static_cast<std::uint8_t>(122 + 90 * wave + grain() % 8);
            }
        }
    }
}

}  // namespace

// Painted once for each format and size: painting takes longer than most of what is timed.
std::shared_ptr<FrameBuffer> Picture(FormatCode format, Size size) {
    static std::map<std::tuple<FormatCode, int, int>, FrameBuffer> painted;
    const FrameLayout layout{format, size.Width, size.Height, true};
    // Adds an empty buffer if the key is new, which is then shaped and painted in place.
    auto [cached, isNew] = painted.try_emplace({format, size.Width, size.Height});
    if (isNew)
        Paint(cached->second.Reshape(layout));
    auto picture = std::make_shared<FrameBuffer>();
    picture->Reshape(layout);
    std::ranges::copy(cached->second.Bytes(), picture->Bytes().begin());
    return picture;
}

double UltraHDPoolLimit() {
    // hardware_concurrency may return 0 when the number is unknown, which then gets the lenient
    // limit as well.
    return std::thread::hardware_concurrency() >= 8 ? 0.2 : NoSlower;
}

std::shared_ptr<TRGBColorSpace> Converter(bool threads) {
    auto converter = std::make_shared<TRGBColorSpace>();
    converter->SetUseMultithreading(threads);
    converter->SetThreadSleep(-1);
    return converter;
}

Work Streaming(Work work) {
    // Each job site learns before it runs the faster way: it warms up, tries running alone, gives new
    // workers their first jobs, tries sharing, and settles after a change of way.
    constexpr int FirstFrames = JobHistory::WarmingJobs + JobHistory::JobsPerAloneTry + TTCSC::FreshJobs +
                                JobHistory::JobsPerSharedTry + JobHistory::JobsPerAloneTry;
    // What is learned stays with the converter or pool that the work holds by shared pointer, so
    // it is still there in the returned work.
    for (int frame = 0; frame < FirstFrames; ++frame)
        work();
    return work;
}

std::string Label(FormatCode format, Size size) {
    return std::string(Describe(format).Name) + ' ' + std::to_string(size.Width) + " × " +
           std::to_string(size.Height);
}

Contestant Memcpy(FormatCode format, Size size) {
    return {"memcpy", [=]() -> Work {
                // Two separate buffers of the same layout, so the source's byte count fits the
                // target too.
                return [from = Picture(format, size), to = Picture(format, size)] {
                    std::memcpy(to->Bytes().data(), from->Bytes().data(), from->Bytes().size());
                };
            }};
}

}  // namespace framclip::bench
