/*
 * Builds the plain C++ members of the rotation by instantiating RotateRows once for each pairing
 * of a pixel layout with a way of sampling. Nearest members take whole pixels; bilinear ones leave
 * the four pixels around a position and their weights to PlainBlend, which works on one 32-bit
 * word per pixel. The results are bare function pointers without state, so the bands of a frame
 * can share them.
 */
#include "engine/imageops/rotation/RotateRows.h"

namespace framclip {
namespace {

// Blends the bytes at these bit positions; the others come out as 0.
template <int... Shifts>
struct PlainBlend {
    static std::uint32_t Of(Corners pixels, Corners weights) {
        const auto channel = [&](int shift) {
            // With weights that sum to 65537, a channel's sum is at most 255 * 65537 = 16711935,
            // which fits in 32 bits and shifts down to 255.
            const std::uint32_t sum = weights.TopLeft * (pixels.TopLeft >> shift & 0xFF) +
                                      weights.TopRight * (pixels.TopRight >> shift & 0xFF) +
                                      weights.BottomLeft * (pixels.BottomLeft >> shift & 0xFF) +
                                      weights.BottomRight * (pixels.BottomRight >> shift & 0xFF);
            return sum >> 16 << shift;
        };
        // No channel exceeds its eight bits, so the fields cannot run into each other and OR joins
        // them.
        return (channel(Shifts) | ...);
    }
    static void Finish() {}
};

using BilinearRgb = Bilinear<PlainBlend<0, 8, 16>>;
using BilinearArgb = Bilinear<PlainBlend<0, 8, 16, 24>>;
using Bilinear422 = Bilinear<PlainBlend<0, 16, 24>>;
using Bilinear420 = Bilinear<PlainBlend<0, 16, 24>, 1>;

}  // namespace

const RotationKernel RotateRGB8 = RotateRows<RgbAccess<RawPixel<std::uint8_t>>, Nearest>;
// Nearest sampling never looks inside a pixel, so RGB555 and RGB565 share this member; a blend
// needs the channels apart, hence their separate bilinear members below.
const RotationKernel RotateRGB16 = RotateRows<RgbAccess<RawPixel<std::uint16_t>>, Nearest>;
const RotationKernel RotateRGB24 = RotateRows<RgbAccess<Rgb24>, Nearest>;
const RotationKernel RotateRGB32 = RotateRows<RgbAccess<Rgb32>, Nearest>;
const RotationKernel RotateUYVY = RotateRows<Packed422Access<Uyvy, CutPair::Background>, Nearest>;
const RotationKernel RotateYUY2 = RotateRows<Packed422Access<Yuy2, CutPair::Background>, Nearest>;
const RotationKernel RotateYVYU = RotateRows<Packed422Access<Yvyu, CutPair::Background>, Nearest>;
const RotationKernel RotatePlanar = RotateRows<Yuv420Access<1>, Nearest>;
const RotationKernel RotateNV12 = RotateRows<Yuv420Access<2>, Nearest>;

const RotationKernel RotateRGB8Bilinear = RotateRows<RgbAccess<Rgb8>, BilinearRgb>;
const RotationKernel RotateRGB555Bilinear = RotateRows<RgbAccess<Rgb555>, BilinearRgb>;
const RotationKernel RotateRGB565Bilinear = RotateRows<RgbAccess<Rgb565>, BilinearRgb>;
const RotationKernel RotateRGB24Bilinear = RotateRows<RgbAccess<Rgb24>, BilinearRgb>;
const RotationKernel RotateRGB32Bilinear = RotateRows<RgbAccess<Rgb32>, BilinearRgb>;
const RotationKernel RotateARGB32Bilinear = RotateRows<RgbAccess<Rgb32>, BilinearArgb>;
const RotationKernel RotateUYVYBilinear = RotateRows<Packed422Access<Uyvy, CutPair::Mixed>, Bilinear422>;
const RotationKernel RotateYUY2Bilinear = RotateRows<Packed422Access<Yuy2, CutPair::Mixed>, Bilinear422>;
const RotationKernel RotateYVYUBilinear = RotateRows<Packed422Access<Yvyu, CutPair::Mixed>, Bilinear422>;
const RotationKernel RotatePlanarBilinear = RotateRows<Yuv420Access<1>, Bilinear420>;
const RotationKernel RotateNV12Bilinear = RotateRows<Yuv420Access<2>, Bilinear420>;

}  // namespace framclip
