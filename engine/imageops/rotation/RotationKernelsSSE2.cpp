/*
 * Blends all four channels of a 32-bit pixel at once with SSE2, and builds from that a bilinear
 * rotation whose sums equal those of the plain four-byte blend.
 */
#include "engine/imageops/rotation/RotateRows.h"
#include "engine/kernels/simd/Sse2.h"

namespace framclip {
namespace {

struct Sse2Blend : Sse2 {
    // A weight has 17 bits, so it is multiplied in two parts: its low byte, and the rest.
    static Vector WeighRow(Pixel32 left, Pixel32 right, std::uint32_t leftWeight, std::uint32_t rightWeight) {
        const Vector pairs = ZipLow8(ZipLow8(_mm_cvtsi32_si128(left), _mm_cvtsi32_si128(right)), Zero());
        const Vector low = Splat32((leftWeight & 0xFF) | (rightWeight & 0xFF) << 16);
        // A weight of 65536 splits into 0 and 256, both within a signed word; for a channel of 255
        // the high part gives 255 * 256 << 8, which is the full product 16711680.
        const Vector high = Splat32(leftWeight >> 8 | rightWeight >> 8 << 16);
        return Add32(MulAddPairs16(pairs, low), ShiftLeft32(MulAddPairs16(pairs, high), 8));
    }

    static Pixel32 Of(Corners pixels, Corners weights) {
        const Vector sums =
            Add32(WeighRow(pixels.TopLeft, pixels.TopRight, weights.TopLeft, weights.TopRight),
                  WeighRow(pixels.BottomLeft, pixels.BottomRight, weights.BottomLeft, weights.BottomRight));
        return _mm_cvtsi128_si32(PackUnsigned16(PackSigned32(ShiftRight32(sums, 16), Zero()), Zero()));
    }
};

}  // namespace

const RotationKernel RotateRGB32BilinearSSE2 = RotateRows<RgbAccess<Rgb32>, Bilinear<Sse2Blend>>;

}  // namespace framclip
