// Frames and converters to measure with.
#pragma once

#include <memory>
#include <string>

#include "bench/Comparison.h"
#include "engine/QozCSConverter.h"

namespace framclip::bench {

inline constexpr Size FullHD{1920, 1080};
inline constexpr Size PalDVD{720, 576};
inline constexpr Size UltraHD{3840, 2160};

// What a 4K conversion on the pool may take of one thread's time: a fifth with 8 processors or more.
double UltraHDPoolLimit();

// Smooth gradients with a little grain, like a photograph: neither flat nor noise. Top-down.
std::shared_ptr<FrameBuffer> Picture(FormatCode format, Size size);

// A converter set up as the filter does it, with or without its pool.
std::shared_ptr<TRGBColorSpace> Converter(bool threads);

// The work, once it has done the first frames of a stream, in which each job of the pool learns whether
// it pays shared. A stream runs far longer than the windows that time it.
Work Streaming(Work work);

// "YV12 1920 × 1080"
std::string Label(FormatCode format, Size size);

// A copy of one frame: the limit of anything that reads it.
Contestant Memcpy(FormatCode format, Size size);

}  // namespace framclip::bench
