/*
 * Computes filter weights from the distance between a source pixel and the sampling point, and
 * finds the filter of a resize method. Even wraps a curve so that it takes a signed offset and
 * returns a float, which gives the plain function pointer that the table stores. FilterOf turns
 * the method into an index, so the table and the enum must keep the same order.
 */
#include "engine/resize/filtered/ResamplingFilters.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "engine/resize/filtered/SinglePrecision.h"

namespace framclip {
namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;

// The argument and the angle are rounded before the sine, so whole numbers miss zero slightly:
// Sinc(1) is about -2.8e-8. The zero test avoids 0 / 0 and gives the limit, 1.
Extended Sinc(Extended x) {
    const Extended angle = ToSingle(Pi * ToSingle(x));
    return angle == 0 ? 1 : ToSingle(std::sin(angle) / angle);
}

Extended Cubic(Extended a, Extended c3, Extended c2, Extended c1, Extended c0) {
    return c3 * a * a * a + c2 * a * a + c1 * a + c0;
}

// The window is a wider sinc that first reaches zero at `lobes`. With two lobes, a = 0.5 gives
// 0.637 * 0.900 = 0.573.
Extended WindowedSinc(Extended a, int lobes) {
    return a < lobes ? Sinc(a) * Sinc(a / lobes) : 0;
}

// The one filter that is not even: a point halfway between two pixels takes the lower one.
float NearestNeighborKernel(float x) {
    // One bound is open and the other closed, so of two pixels at -0.5 and 0.5 exactly one counts.
    return x > -0.5f && x <= 0.5f ? 1 : 0;
}

// The others are functions of the distance a = |x|.
template <Extended (*Kernel)(Extended)>
float Even(float x) {
    return ToSingle(Kernel(std::abs(x)));
}

Extended BiLinearKernel(Extended a) {
    return a < 1 ? 1 - a : 0;
}

// The pieces meet at a = 1 with 1/6. The peak is only 2/3, so neighbours weigh in even at an exact
// pixel position.
Extended SplineKernel(Extended a) {
    if (a < 1)
        return Cubic(a, 0.5L, -1, 0, 2.0L / 3);
    return a < 2 ? Cubic(2 - a, 1.0L / 6, 0, 0, 0) : 0;
}

Extended HermiteKernel(Extended a) {
    return a < 1 ? (2 * a - 3) * a * a + 1 : 0;
}

Extended BellKernel(Extended a) {
    if (a < 0.5L)
        return 0.75L - a * a;
    return a < 1.5L ? 0.5L * (a - 1.5L) * (a - 1.5L) : 0;
}

Extended HannKernel(Extended a) {
    return a < 1 ? 0.5L + 0.5L * std::cos(Pi * a) : 0;
}

Extended HammingKernel(Extended a) {
    return a < 1 ? 0.54L + 0.46L * std::cos(Pi * a) : 0;
}

// Crosses zero at 1 and is negative up to 2, for example -0.0625 at 1.5.
Extended BicubicKernel(Extended a) {
    if (a < 1)
        return Cubic(a, 1.5L, -2.5L, 0, 1);
    return a < 2 ? Cubic(a, -0.5L, 2.5L, -4, 2) : 0;
}

Extended GaussianKernel(Extended a) {
    return a < 3 ? std::exp(-2 * a * a) * std::sqrt(2 / Pi) : 0;
}

Extended BlackmanKernel(Extended a) {
    // Stretches the window so that it reaches 0.42 - 0.5 + 0.08 = 0 at a = 3.
    constexpr Extended W = Pi / 3;
    return a < 3 ? (0.42L + 0.5L * std::cos(W * a) + 0.08L * std::cos(2 * W * a)) * Sinc(a) : 0;
}

// Only its window ends it.
Extended SinshKernel(Extended a) {
    // At 0 the quotient would be 0 / 0; its limit is 1.
    return a == 0 ? 1 : 0.5L * std::sin(Pi * a) / std::sinh(Pi / 2 * a);
}

Extended QuadraticKernel(Extended a) {
    if (a <= 0.5L)
        return 1 - 2 * a * a;
    return a <= 1.5L ? a * a - 2.5L * a + 1.5L : 0;
}

// The pieces are 0 where they meet, at 1 and 2, and at the end, 3, so a point exactly on a pixel
// takes that pixel alone.
Extended CubicConvolutionKernel(Extended a) {
    if (a <= 1)
        return Cubic(a, 4.0L / 3, -7.0L / 3, 0, 1);
    if (a <= 2)
        return Cubic(a, -7.0L / 12, 3, -59.0L / 12, 2.5L);
    return a <= 3 ? Cubic(a, 1.0L / 12, -2.0L / 3, 1.75L, -1.5L) : 0;
}

// Mitchell-Netravali with B = C = 1/3.
Extended MitchellKernel(Extended a) {
    if (a < 1)
        return Cubic(a, 7, -12, 0, 16.0L / 3) / 6;
    return a < 2 ? Cubic(a, -7.0L / 3, 12, -20, 32.0L / 3) / 6 : 0;
}

Extended LanczosKernel(Extended a) {
    return WindowedSinc(a, 2);
}

Extended Lanczos3Kernel(Extended a) {
    return WindowedSinc(a, 3);
}

Extended Lanczos8Kernel(Extended a) {
    return WindowedSinc(a, 8);
}

// Three curves go by two names.
constexpr auto CosineKernel = HannKernel;
constexpr auto QuadraticBSplineKernel = BellKernel;
constexpr auto CatmullRomKernel = BicubicKernel;

// In the order of ResizeMethod.
constexpr ResamplingFilter FilterRadiusTable[] = {
    {NearestNeighborKernel, 1, false},       {Even<BiLinearKernel>, 1, false},
    {Even<SplineKernel>, 2, false},          {Even<HermiteKernel>, 1, false},
    {Even<BellKernel>, 1.5, false},          {Even<CosineKernel>, 2, false},
    {Even<BicubicKernel>, 2, true},          {Even<GaussianKernel>, 2, false},
    {Even<BlackmanKernel>, 3, true},         {Even<HannKernel>, 1, false},
    {Even<HammingKernel>, 1, false},         {Even<SinshKernel>, 3, true},
    {Even<QuadraticKernel>, 1.5, true},      {Even<QuadraticBSplineKernel>, 1.5, false},
    {Even<CubicConvolutionKernel>, 3, true}, {Even<CatmullRomKernel>, 2, true},
    {Even<MitchellKernel>, 2, true},         {Even<LanczosKernel>, 2, true},
    {Even<Lanczos3Kernel>, 3, true},         {Even<Lanczos8Kernel>, 8, true},
};

}  // namespace

const ResamplingFilter& FilterOf(ResizeMethod method) {
    const int index = static_cast<int>(method) - static_cast<int>(ResizeMethod::NearestNeighbor);
    // A method declared before NearestNeighbor gives a negative index, so the index is signed and
    // both ends are tested.
    if (index < 0 || index >= std::ssize(FilterRadiusTable))
        throw std::invalid_argument("The resize method is not a resampling filter");
    return FilterRadiusTable[index];
}

}  // namespace framclip
