// How one operation of a converter runs: with which instruction sets, and on which threads.
#pragma once

#include <cstdint>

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

struct TCSCJob {
    TCSCJobKind Kind;
    FormatCode Format;
    int Extent;  // The rows, or columns, to share out.
    // Whether the bytes depend on where the bands end, as they do where error diffusion starts afresh
    // in each band. Such a job keeps the fixed bands of BandOf; any other is cut into finer pieces.
    bool Banded = false;
};

// A share of a job's extent.
struct Band {
    int First = 0;
    int Count = 0;
    int Worker = 0;  // The slot of the thread that runs it: 0 for the calling one, then the workers.

    bool operator==(const Band&) const = default;
};

// The fixed bands, one for each worker: equal shares that keep chroma rows whole, and the last worker
// takes the rest.
Band BandOf(const TCSCJob& job, int worker, int workerCount);

// How many pieces a job that does not depend on its bands is cut into, for this many threads. The first
// is a single granule, which the calling thread runs and times before it wakes anyone: its time tells
// whether waking the workers pays.
int PieceCount(const TCSCJob& job, int threads);
// The first granule, then pieces of whole chroma rows, as even as that allows.
Band PieceOf(const TCSCJob& job, int piece, int pieceCount);

struct Execution {
    InstructionSets Sets;
    QualityLevel Quality = QualityLevel::High;
    TTCSC* Pool = nullptr;  // Null when everything stays on the calling thread.

    // The same, but without the pool unless each worker would have 32 pixels of both sides.
    Execution LimitedBy(Size size) const;

    // How many threads may run bands at once, for memory that each one needs for itself.
    int SlotCount() const;

    // Whether `holds` is true of every band and every piece that Run could cut the job into.
    bool EveryCut(const TCSCJob& job, FunctionRef<bool(Band)> holds) const;

    // Calls `work` for every band that is not empty: on this thread and the pool's, or once, here.
    void Run(const TCSCJob& job, FunctionRef<void(Band)> work) const;
};

}  // namespace framclip
