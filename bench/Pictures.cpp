#include "bench/Pictures.h"

#include <cmath>
#include <cstring>
#include <random>

namespace framclip::bench {

std::shared_ptr<FrameBuffer> Picture(FormatCode format, Size size) {
    auto picture = std::make_shared<FrameBuffer>();
    const FrameView view = picture->Reshape({format, size.Width, size.Height, true});
    std::minstd_rand grain;
    for (int index = 0; index < view.PlaneCount(); ++index) {
        const auto plane = view.Plane(index);
        const int channels = Describe(format).BytesPerPixel;
        for (int y = 0; y < plane.Rows; ++y) {
            for (int x = 0; x < plane.RowBytes; ++x) {
                const int channel = index + x % channels;
                const float wave =
                    std::sin(x / channels * 0.004f * (channel + 1) + y * 0.003f * (4 - channel));
                plane.Row(y)[x] = static_cast<std::uint8_t>(122 + 90 * wave + grain() % 8);
            }
        }
    }
    return picture;
}

std::shared_ptr<TRGBColorSpace> Converter(bool threads) {
    auto converter = std::make_shared<TRGBColorSpace>();
    converter->SetUseMultithreading(threads);
    converter->SetThreadSleep(-1);
    return converter;
}

std::string Label(FormatCode format, Size size) {
    return std::string(Describe(format).Name) + ' ' + std::to_string(size.Width) + " × " +
           std::to_string(size.Height);
}

Contestant Memcpy(FormatCode format, Size size) {
    return {"memcpy: " + Label(format, size), [=]() -> Work {
                return [from = Picture(format, size), to = Picture(format, size)] {
                    std::memcpy(to->Bytes().data(), from->Bytes().data(), from->Bytes().size());
                };
            }};
}

}  // namespace framclip::bench
