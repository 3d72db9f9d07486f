// How one operation of a converter runs: with which instruction sets, and on which threads.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"
#include "engine/base/FunctionRef.h"
#include "engine/base/Modes.h"

namespace framclip {

class TTCSC;

// Decides where a job may be cut into bands.
enum class TCSCJobKind : std::uint8_t {
    Convert = 1,
    FromRGB32,
    ToRGB32,
    Quantize,
    Mirror,
    Flip,
    CopyRect,
    Crop,
    ResizeFrame,  // Also of a bitmap.
    RotateImage,
    RotateFrame,
    Effect,
};

// A rough count of the processor cycles that a job takes on one thread.
using Cycles = std::int64_t;
// Below this, waking the workers and waiting for them eats what they would save.
inline constexpr Cycles DefaultPoolThreshold = 2'500'000;
// For a job whose result depends on its bands, and which therefore always uses the pool when it may.
inline constexpr Cycles AlwaysBanded = std::numeric_limits<Cycles>::max();

// What it costs to copy the frame's pixels, counting only what more threads can speed up.
Cycles CostOfMoving(const ConstFrameView& frame);

struct TCSCJob {
    TCSCJobKind Kind;
    FormatCode Format;
    int Extent;  // The rows, or columns, to share out.
    Cycles Cost;
};

// One worker's share of a job's extent.
struct Band {
    int First = 0;
    int Count = 0;
    int Worker = 0;  // Counted from 0.

    bool operator==(const Band&) const = default;
};

// Equal shares that keep chroma rows whole; the last worker takes the rest.
Band BandOf(const TCSCJob& job, int worker, int workerCount);

struct Execution {
    InstructionSets Sets;
    QualityLevel Quality = QualityLevel::High;
    TTCSC* Pool = nullptr;  // Null when everything stays on the calling thread.
    Cycles PoolThreshold = DefaultPoolThreshold;

    // The same, but without the pool unless each worker would have 32 pixels of both sides.
    Execution LimitedBy(Size size) const;

    // Calls `work` for every band that is not empty: on the workers when that pays, else once, here.
    void Run(const TCSCJob& job, FunctionRef<void(Band)> work) const;
};

}  // namespace framclip
