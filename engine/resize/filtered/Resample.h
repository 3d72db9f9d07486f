// The kernels of the filtered resize. All are exact integer arithmetic with one truncating shift at the
// end, so the members of a format write the same bytes, but for two things:
//  - The plain and MMX members named RGB32 make the fourth byte 255; the other 32-bit members filter it.
//  - The 4:2:0 members named x2 take a chroma sample from the upper two of its four pixels only.
// Members of one tier otherwise share their code, which takes any size and any alignment.
#pragma once

#include <cstdint>

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"
#include "engine/resize/filtered/TapTable.h"

namespace framclip {

class TOctreePalette;

// The vector passes filter this many target rows at once, one in each byte of a vector.
inline constexpr int MaxRowsAtOnce = 16;
// The passes take the rows at once in slices of this many bytes of each row: whole pixels and whole
// vectors in every format, and small enough for the first-level cache.
inline constexpr int SliceBytes = 192;
// Formats without a byte for each channel go through the working format, this many target rows at a time.
inline constexpr int WidenedRows = 2 * MaxRowsAtOnce;

// One worker's memory. Every block starts on a 16-byte boundary.
struct ResampleScratch {
    std::int32_t* Slice;       // SliceBytes × MaxRowsAtOnce sums, or the bytes that they give.
    std::int32_t* Sums;        // MaxRowsAtOnce sums for each byte of a source row, and a vector more.
    std::int32_t* LowerSums;   // As many again, for 4:2:0.
    std::uint8_t* WideSource;  // For 8 and 16 bits: what any WidenedRows target rows read, in 32 bits.
    std::uint8_t* WideTarget;  // And those target rows.
};

// One worker's share of a frame.
struct ResampleBand {
    ConstFrameView Source;
    FrameView Target;  // The rows of the band only.
    int FirstRow;      // Where they lie in the whole target. Even.
    AxisTaps Horizontal;
    AxisTaps Vertical;
    const TOctreePalette* PaletteStore;  // For RGB8.
    ResampleScratch Scratch;
};

using ResampleKernel = void (*)(const ResampleBand& band);

extern const ResampleKernel ResampleRGB8;
extern const ResampleKernel ResampleRGB555, ResampleRGB555MMX, ResampleRGB555SSE2, ResampleRGB555SSE2x2,
    ResampleRGB555SSE2x4;
extern const ResampleKernel ResampleRGB565, ResampleRGB565MMX, ResampleRGB565SSE2, ResampleRGB565SSE2x2,
    ResampleRGB565SSE2x4;
extern const ResampleKernel ResampleRGB24, ResampleRGB24MMX, ResampleRGB24SSE2, ResampleRGB24SSE2x2,
    ResampleRGB24SSE2x4;
extern const ResampleKernel ResampleRGB32, ResampleRGB32Clamped, ResampleRGB32MMX, ResampleRGB32SSE2,
    ResampleRGB32SSE2x2, ResampleRGB32SSE2x2b, ResampleRGB32SSE2x4, ResampleRGB32SSE2x4b, ResampleRGB32SSE2x5;
extern const ResampleKernel ResampleARGB32, ResampleARGB32Clamped, ResampleARGB32MMX;
extern const ResampleKernel ResampleUYVY, ResampleUYVYMMX, ResampleUYVYSSE2, ResampleUYVYSSE2x2,
    ResampleUYVYSSE2x4;
extern const ResampleKernel ResampleYUY2, ResampleYUY2MMX, ResampleYUY2SSE2, ResampleYUY2SSE2x2,
    ResampleYUY2SSE2x4;
extern const ResampleKernel ResampleYVYU, ResampleYVYUMMX, ResampleYVYUSSE2, ResampleYVYUSSE2x2,
    ResampleYVYUSSE2x4;
extern const ResampleKernel ResamplePlanar, ResamplePlanarMMX, ResamplePlanarSSE2, ResamplePlanarSSE2x2;
extern const ResampleKernel ResampleNV12, ResampleNV12MMX, ResampleNV12SSE2, ResampleNV12SSE2x2;

// What the choice of a member depends on.
struct ResampleCall {
    FormatCode Format;
    bool Aligned;  // Both frames start on a 16-byte boundary.
    int SourceColumns;
    int TargetRows;
    bool ResizeAlpha;
    bool NegativeLobes;
};

const ResampleKernel& SelectResampleKernel(const ResampleCall& call, InstructionSets sets);

}  // namespace framclip
