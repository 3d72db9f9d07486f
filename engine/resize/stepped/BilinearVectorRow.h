// FastBilinear for 32-bit pixels in vector registers, a word for each channel.
#pragma once

#include "engine/resize/stepped/SteppedRows.h"

namespace framclip {
namespace {

// Writes a row of bilinearly scaled 32-bit pixels, one at a time with 8-byte vectors and two with
// 16-byte ones. Write advances a 16.16 position, whose whole part picks the source columns, in
// step with a vector of 16-bit fractions, which become the horizontal weights. Across blends each
// source pixel with its right neighbour in both rows, and Mix then blends the two rows with a
// weight that is constant along the row.
template <class Simd>
class BilinearVectorRow {
public:
    static void Write(const SteppedJob& job, SourceRows rows, std::uint8_t* to, int width,
                      BilinearWalk walk) {
        // A pixel is loaded together with its right neighbour, which a source of one column lacks.
        std::uint8_t doubled[2][8];
        if (job.Source.Width == 1) {
            for (int byte = 0; byte < 8; ++byte) {
                doubled[0][byte] = rows.A[byte % 4];
                doubled[1][byte] = rows.B[byte % 4];
            }
            rows = {doubled[0], doubled[1]};
        }

        const Fixed step = walk.XStep;
        const Vector weightY = WeightOf(Simd::Splat16(walk.Y));
        const Vector advance = Simd::Splat16(Pixels * step);
        // The product copies the fraction of the step into four words: 0x18000 gives 0x8000 in
        // each. The second pixel thus starts one step ahead of the first; an 8-byte vector loads
        // only the zeros.
        const std::uint64_t starts[] = {0, (step & 0xFFFF) * 0x0001'0001'0001'0001ull};
        Vector fractions = Simd::Load(starts);
        const auto blendAt = [&](Fixed first, Fixed second) {
            const Vector weightX = WeightOf(fractions);
            const Vector blend =
                Mix(Across(rows.A, first, second, weightX), Across(rows.B, first, second, weightX), weightY);
            return Simd::PackUnsigned16(Simd::ShiftRightSigned16(blend, Headroom), Simd::Zero());
        };

        Fixed position = 0;
        for (; width >= Pixels; width -= Pixels, to += 4 * Pixels, position += Pixels * step) {
            Simd::StoreHalf(to, blendAt(position, position + step));
            // The words wrap at 16 bits just as the low half of `position` does, so carries into
            // the whole part need no handling here.
            fractions = Simd::Add16(fractions, advance);
        }
        // Only a two-pixel vector can leave a pixel over. Passing its position twice keeps the
        // unused half from reading beyond the source row, and the detour through `last` keeps the
        // store within the target.
        if (width > 0) {
            std::uint8_t last[4 * Pixels];
            Simd::StoreHalf(last, blendAt(position, position));
            std::memcpy(to, last, 4);
        }
        Simd::Finish();
    }

private:
    using Vector = typename Simd::Vector;
    static constexpr int Pixels = Simd::Bytes / 8;
    // Bytes and 8-bit fractions are shifted up by this much, the most that a signed word holds.
    static constexpr int Headroom = 7;

    // Keeps the upper 8 bits of each fraction: 0x8000 becomes 128 << 7 = 16384. The largest
    // weight, 255 << 7 = 32640, is still positive as a signed word.
    static Vector WeightOf(Vector fractions) {
        return Simd::ShiftLeft16(Simd::ShiftRight16(fractions, 8), Headroom);
    }

    // The high half of the product is only half the wanted share, hence the double addition. From
    // 0 to 255 at weight 128: 32640 * 16384 >> 16 = 8160, doubled 16320, which shifts down to 127.
    static Vector Mix(Vector from, Vector to, Vector weight) {
        const Vector half = Simd::MulHigh16(Simd::Sub16(to, from), weight);
        return Simd::Add16(from, Simd::Add16(half, half));
    }

    static Vector Across(const std::uint8_t* row, Fixed first, Fixed second, Vector weight) {
        Vector neighbours;  // The left ones in the low half.
        if constexpr (Pixels == 1) {
            neighbours = Simd::Load(row + 4 * (first >> 16));
        } else {
            // Two pixels from each position are zipped into left, left, right, right, so that the
            // low and high halves can be widened separately.
            neighbours = Simd::ZipLow32(Simd::LoadHalf(row + 4 * (first >> 16)),
                                        Simd::LoadHalf(row + 4 * (second >> 16)));
        }
        return Mix(Simd::ShiftLeft16(Simd::ZipLow8(neighbours, Simd::Zero()), Headroom),
                   Simd::ShiftLeft16(Simd::ZipHigh8(neighbours, Simd::Zero()), Headroom), weight);
    }
};

}  // namespace
}  // namespace framclip
