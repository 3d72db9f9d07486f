/*
 * Provides nearest-neighbour kernels for 32-bit pixels that store two pixels at once. PickedPairs
 * looks up a column for each pixel, while AdjacentPairs looks up one per pair and copies its right
 * neighbour along.
 */
#include "engine/kernels/simd/Mmx.h"
#include "engine/resize/stepped/SteppedRows.h"

namespace framclip {
namespace {

// The stores go through the cache: the next stage reads them at once, and movntq is not MMX.
struct PickedPairs {
    static void Write(const SteppedJob&, SourceRows rows, std::uint8_t* to, int width, FastWalk walk) {
        const auto pick = [&] { return Mmx::LoadHalf(rows.A + 4 * walk.Next().Column); };
        for (; width >= 2; width -= 2, to += 8) {
            // `left` is taken in its own statement because picking advances the walk, and the
            // order in which arguments are evaluated is not fixed.
            const auto left = pick();
            Mmx::Store(to, Mmx::ZipLow32(left, pick()));
        }
        if (width > 0)
            Mmx::StoreHalf(to, pick());
        Mmx::Finish();
    }
};

struct AdjacentPairs {
    static void Write(const SteppedJob& job, SourceRows rows, std::uint8_t* to, int width, FastWalk walk) {
        // A single column has no right neighbour to load.
        if (job.Source.Width == 1)
            return PickedPairs::Write(job, rows, to, width, walk);
        // Writes whole pairs, so the width must be even.
        for (int x = 0; x < width; x += 2)
            Mmx::Store(to + 4 * x, Mmx::Load(rows.A + 4 * walk.Next(2).Column));
        Mmx::Finish();
    }
};

}  // namespace

const SteppedKernel FastRGB32MMX = WalkRows<FastWalk, AdjacentPairs>;
const SteppedKernel FastRGB32MMXHQ = WalkRows<FastWalk, PickedPairs>;
const SteppedKernel FastRGB32MMXOdd = WalkRows<FastWalk, PickedPairs>;

}  // namespace framclip
