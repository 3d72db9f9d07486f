#include "engine/resize/filtered/Resample.h"

#include "engine/resize/filtered/PlainPasses.h"
#include "engine/resize/filtered/ResampleFormats.h"

namespace framclip {

const ResampleKernel ResampleRGB8 = ResampleWidened<PlainPasses, Rgb8>;
const ResampleKernel ResampleRGB555 = ResampleWidened<PlainPasses, Rgb555>;
const ResampleKernel ResampleRGB565 = ResampleWidened<PlainPasses, Rgb565>;
const ResampleKernel ResampleRGB24 = ResamplePacked<PlainPasses, Bgr>;
const ResampleKernel ResampleRGB32 = ResampleOpaque<PlainPasses>;
const ResampleKernel ResampleRGB32Clamped = ResampleOpaque<PlainPasses>;
const ResampleKernel ResampleARGB32 = ResamplePacked<PlainPasses, Bgra>;
const ResampleKernel ResampleARGB32Clamped = ResamplePacked<PlainPasses, Bgra>;

const ResampleKernel ResampleUYVY = ResamplePacked<PlainPasses, ChromaFirst422>;
const ResampleKernel ResampleYUY2 = ResamplePacked<PlainPasses, LumaFirst422>;
const ResampleKernel ResampleYVYU = ResamplePacked<PlainPasses, LumaFirst422>;
const ResampleKernel ResamplePlanar = Resample420<PlainPasses, ChromaFold::Running>;
const ResampleKernel ResampleNV12 = Resample420<PlainPasses, ChromaFold::Running>;

}  // namespace framclip
