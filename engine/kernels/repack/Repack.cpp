/*
 * Scalar conversions between the YUV layouts, two pixels at a time. RepackStep reads and writes
 * through the layout accessors, and Blockwise carries it over the frame, so a kernel is no more
 * than a pair of layout types.
 */
#include "engine/kernels/repack/Repack.h"

#include "engine/kernels/YuvLayouts.h"

namespace framclip {
namespace {

template <class From, class To>
void RepackStep(const SourceStrip& source, const TargetStrip& target, int x) {
    // The taller of the two blocks rules when one layout shares chroma between rows and the other
    // does not.
    constexpr int Rows = ChromaRows<From, To>;
    // In a block of one row, Rows - 1 is 0 and the sample is averaged with itself, which leaves it
    // unchanged. Two rows with 10 and 13 give 23 >> 1 = 11.
    const int u = (UAt<From>(source, 0, x) + UAt<From>(source, Rows - 1, x)) >> 1;
    const int v = (VAt<From>(source, 0, x) + VAt<From>(source, Rows - 1, x)) >> 1;
    ForEachRow<Rows>([&](int row) {
        const std::uint8_t left = LumaAt<From>(source, row, x);
        const std::uint8_t right = LumaAt<From>(source, row, x + 1);
        LumaAt<To>(target, row, x) = left;
        LumaAt<To>(target, row, x + 1) = right;
        // Both rows get the same value, as the mean was taken before the loop.
        UAt<To>(target, row, x) = u;
        VAt<To>(target, row, x) = v;
    });
}

template <class From, class To>
constexpr Kernel Repack = Blockwise<Plain, 2, ChromaRows<From, To>, RepackStep<From, To>>;

}  // namespace

const Kernel UYVYToYUY2 = Repack<Uyvy, Yuy2>;
const Kernel UYVYToYVYU = Repack<Uyvy, Yvyu>;
const Kernel UYVYToPlanar = Repack<Uyvy, Planar>;
const Kernel UYVYToNV12 = Repack<Uyvy, Nv12>;

const Kernel YUY2ToUYVY = Repack<Yuy2, Uyvy>;
const Kernel YUY2ToYVYU = Repack<Yuy2, Yvyu>;
const Kernel YUY2ToPlanar = Repack<Yuy2, Planar>;
const Kernel YUY2ToNV12 = Repack<Yuy2, Nv12>;

const Kernel YVYUToUYVY = Repack<Yvyu, Uyvy>;
const Kernel YVYUToYUY2 = Repack<Yvyu, Yuy2>;
const Kernel YVYUToPlanar = Repack<Yvyu, Planar>;
const Kernel YVYUToNV12 = Repack<Yvyu, Nv12>;

const Kernel PlanarToUYVY = Repack<Planar, Uyvy>;
const Kernel PlanarToYUY2 = Repack<Planar, Yuy2>;
const Kernel PlanarToYVYU = Repack<Planar, Yvyu>;
const Kernel PlanarToNV12 = Repack<Planar, Nv12>;

const Kernel NV12ToUYVY = Repack<Nv12, Uyvy>;
const Kernel NV12ToYUY2 = Repack<Nv12, Yuy2>;
const Kernel NV12ToYVYU = Repack<Nv12, Yvyu>;
const Kernel NV12ToPlanar = Repack<Nv12, Planar>;

}  // namespace framclip
