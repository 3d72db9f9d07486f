/*
 * Blends 32-bit pixels with MMX, two channels at a time, and builds from that a bilinear rotation
 * for 32-bit frames.
 */
#include "engine/imageops/rotation/RotateRows.h"
#include "engine/kernels/simd/Mmx.h"

namespace framclip {
namespace {

struct MmxBlend : Mmx {
    // A halved weight reaches 32768, which a signed word holds only when it is negated.
    static Vector NegatedHalves(std::uint32_t left, std::uint32_t right) {
        // The left weight goes in the low word, as ZipLow8 puts the left pixel's byte first. A
        // weight of 65536 halves to 32768 and is stored as -32768.
        return Splat32((-(left / 2) & 0xFFFF) | -(right / 2) << 16);
    }

    static Pixel32 Of(Corners pixels, Corners weights) {
        const Vector top = ZipLow8(IntToMmx(pixels.TopLeft), IntToMmx(pixels.TopRight));
        const Vector bottom = ZipLow8(IntToMmx(pixels.BottomLeft), IntToMmx(pixels.BottomRight));
        const Vector topWeights = NegatedHalves(weights.TopLeft, weights.TopRight);
        const Vector bottomWeights = NegatedHalves(weights.BottomLeft, weights.BottomRight);
        const auto twoChannels = [&](Vector upper, Vector lower) {
            const Vector negated =
                Add32(MulAddPairs16(upper, topWeights), MulAddPairs16(lower, bottomWeights));
            // Subtracting from zero undoes the negated weights. The halves total 32768 or 32767;
            // in the second case a flat 255 gives 255 * 32767 >> 15 = 254.
            return ShiftRight32(_mm_sub_pi32(Zero(), negated), 15);
        };
        const Vector words = PackSigned32(twoChannels(ZipLow8(top, Zero()), ZipLow8(bottom, Zero())),
                                          twoChannels(ZipHigh8(top, Zero()), ZipHigh8(bottom, Zero())));
        return MmxToInt(PackUnsigned16(words, words));
    }
};

}  // namespace

const RotationKernel RotateRGB32BilinearMMX = RotateRows<RgbAccess<Rgb32>, Bilinear<MmxBlend>>;

}  // namespace framclip
