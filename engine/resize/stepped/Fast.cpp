/*
 * Builds the nearest-neighbour kernels by joining FastWalk with a row writer, chosen by the bytes
 * of a pixel or the macropixel layout. The planar and NV12 kernels differ only in the last
 * argument of Walk420.
 */
#include "engine/resize/stepped/SteppedRows.h"

namespace framclip {

const SteppedKernel FastRGB8 = WalkRows<FastWalk, CopiedRow<1>>;
const SteppedKernel FastRGB16 = WalkRows<FastWalk, CopiedRow<2>>;
const SteppedKernel FastRGB24 = WalkRows<FastWalk, CopiedRow<3>>;
const SteppedKernel FastRGB32 = WalkRows<FastWalk, CopiedRow<4>>;
const SteppedKernel FastUYVY = WalkRows<FastWalk, MacropixelRow<Uyvy>>;
const SteppedKernel FastYUY2 = WalkRows<FastWalk, MacropixelRow<Yuy2>>;
const SteppedKernel FastYVYU = WalkRows<FastWalk, MacropixelRow<Yvyu>>;
const SteppedKernel FastPlanar = Walk420<FastWalk, CopiedRow<1>, 1>;
const SteppedKernel FastNV12 = Walk420<FastWalk, CopiedRow<1>, 2>;

}  // namespace framclip
