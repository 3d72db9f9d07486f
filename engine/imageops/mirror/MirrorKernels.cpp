/*
 * Reverses rows in place with plain code that takes any width and alignment. MirrorPlanes serves
 * the layouts whose planes are rows of whole units, and MirrorPacked422 those that interleave luma
 * and chroma. Both come down to ReverseUnits, which swaps units from the two ends inwards.
 */
#include "engine/imageops/mirror/MirrorKernels.h"

#include <array>

#include "engine/kernels/simd/Plain.h"

namespace framclip {
namespace {

// Reverses the order of `count` units of `Bytes` bytes that lie `Step` bytes apart.
template <int Bytes, int Step = Bytes>
void ReverseUnits(std::uint8_t* first, int count) {
    using Unit = std::array<std::uint8_t, Bytes>;
    // Five units of 3 bytes swap 0 with 12 and 3 with 9, and the middle one at 6 stays. With a
    // count of 0 or 1 the loop does not run.
    for (int left = 0, right = (count - 1) * Step; left < right; left += Step, right -= Step) {
        const auto kept = LoadAs<Unit>(first + left);
        StoreAs(first + left, LoadAs<Unit>(first + right));
        StoreAs(first + right, kept);
    }
}

template <int Bytes>
void MirrorPlane(BasicPlaneArea<std::uint8_t> plane) {
    for (int y = 0; y < plane.Rows; ++y)
        ReverseUnits<Bytes>(plane.Row(y), plane.RowBytes / Bytes);
}

// ChromaBytes matters only to frames of more than one plane.
template <int PixelBytes, int ChromaBytes = 1>
void MirrorPlanes(FrameView frame) {
    MirrorPlane<PixelBytes>(frame.Plane(0));
    for (int index = 1; index < frame.PlaneCount(); ++index)
        MirrorPlane<ChromaBytes>(frame.Plane(index));
}

// Each kind of sample is reversed by itself, which keeps U and V apart at an odd width too.
template <int FirstLuma>
void MirrorPacked422(FrameView frame) {
    constexpr int FirstChroma = 1 - FirstLuma;
    // Rounds up, as a last odd pixel still has a whole macropixel: 5 pixels have 3, with chroma at
    // 1, 5, 9 and 3, 7, 11 when luma comes first.
    const int macropixels = (frame.Width + 1) / 2;
    for (int y = 0; y < frame.Height; ++y) {
        std::uint8_t* const row = frame.Pixels.Row(y);
        ReverseUnits<1, 2>(row + FirstLuma, frame.Width);
        ReverseUnits<1, 4>(row + FirstChroma, macropixels);
        ReverseUnits<1, 4>(row + FirstChroma + 2, macropixels);
    }
}

}  // namespace

const MirrorKernel MirrorRGB32 = MirrorPlanes<4>;
const MirrorKernel MirrorRGB24 = MirrorPlanes<3>;
const MirrorKernel MirrorRGB16 = MirrorPlanes<2>;
const MirrorKernel MirrorRGB8 = MirrorPlanes<1>;
const MirrorKernel MirrorUYVY = MirrorPacked422<1>;
const MirrorKernel MirrorYUY2 = MirrorPacked422<0>;
// YVYU can share YUY2's kernel, since it differs only in which chroma sequence is U.
const MirrorKernel MirrorYVYU = MirrorPacked422<0>;
const MirrorKernel MirrorPlanar = MirrorPlanes<1, 1>;
// A chroma unit of two bytes keeps each U in front of its V.
const MirrorKernel MirrorNV12 = MirrorPlanes<1, 2>;

}  // namespace framclip
