// From one YUV layout to another. Samples keep their values, except that 4:2:0 takes the mean of two rows
// of 4:2:2 chroma: the plain members round it down, the vector members up.
#pragma once

#include "engine/kernels/Kernel.h"

namespace framclip {

extern const Kernel UYVYToYUY2, UYVYToYUY2MMX, UYVYToYUY2SSE2;
extern const Kernel UYVYToYVYU, UYVYToYVYUMMX, UYVYToYVYUSSE2;
extern const Kernel UYVYToPlanar, UYVYToPlanarMMX, UYVYToPlanarSSE2;
extern const Kernel UYVYToNV12, UYVYToNV12MMX, UYVYToNV12SSE2;

extern const Kernel YUY2ToUYVY, YUY2ToUYVYMMX, YUY2ToUYVYSSE2;
extern const Kernel YUY2ToYVYU, YUY2ToYVYUMMX, YUY2ToYVYUSSE2;
extern const Kernel YUY2ToPlanar, YUY2ToPlanarMMX, YUY2ToPlanarSSE2;
extern const Kernel YUY2ToNV12, YUY2ToNV12MMX, YUY2ToNV12SSE2;

extern const Kernel YVYUToUYVY, YVYUToUYVYMMX, YVYUToUYVYSSE2;
extern const Kernel YVYUToYUY2, YVYUToYUY2MMX, YVYUToYUY2SSE2;
extern const Kernel YVYUToPlanar, YVYUToPlanarMMX, YVYUToPlanarSSE2;
extern const Kernel YVYUToNV12, YVYUToNV12MMX, YVYUToNV12SSE2;

extern const Kernel PlanarToUYVY, PlanarToUYVYMMX, PlanarToUYVYSSE2;
extern const Kernel PlanarToYUY2, PlanarToYUY2MMX, PlanarToYUY2SSE2;
extern const Kernel PlanarToYVYU, PlanarToYVYUMMX, PlanarToYVYUSSE2;
extern const Kernel PlanarToNV12, PlanarToNV12MMX, PlanarToNV12SSE2;

extern const Kernel NV12ToUYVY, NV12ToUYVYMMX, NV12ToUYVYSSE2;
extern const Kernel NV12ToYUY2, NV12ToYUY2MMX, NV12ToYUY2SSE2;
extern const Kernel NV12ToYVYU, NV12ToYVYUMMX, NV12ToYVYUSSE2;
extern const Kernel NV12ToPlanar, NV12ToPlanarMMX, NV12ToPlanarSSE2;

}  // namespace framclip
