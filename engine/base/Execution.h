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
    // in each band. Such a job keeps the fixed bands of BandOf, alone or shared; any other is cut into
    // pieces when shared, and runs in one go alone.
    bool Banded = false;
};

// A share of a job's extent.
struct Band {
    int First = 0;
    int Count = 0;
    int Worker = 0;  // The slot of the thread that runs it: 0 for the calling one, then the workers.

    bool operator==(const Band&) const = default;
};

// The fixed bands, one for each thread: equal shares that keep chroma rows whole, and the last one
// takes the rest.
Band BandOf(const TCSCJob& job, int band, int bandCount);

// How many pieces a job that does not depend on its bands is cut into when this many threads share it.
int PieceCount(const TCSCJob& job, int threads);
// Pieces of whole chroma rows, as even as that allows.
Band PieceOf(const TCSCJob& job, int piece, int pieceCount);

struct Execution {
    InstructionSets Sets;
    QualityLevel Quality = QualityLevel::High;
    TTCSC* Pool = nullptr;  // Null when everything stays on the calling thread.
    // The most threads that may share a job, the calling one included; 0 for as many as the pool has.
    int Threads = 0;

    // The least of both sides that a thread takes of a job (LimitedBy).
    static constexpr int LeastSharePerThread = 32;

    // The same, with no more threads than give each one 32 pixels of both sides, and without the pool
    // where that leaves one.
    Execution LimitedBy(Size size) const;

    // How many threads may share a job: 1 without the pool.
    int ThreadCount() const;
    // How many threads may run bands at once, for memory that each one needs for itself.
    int SlotCount() const;

    // Whether `holds` is true of every band and every piece that Run could cut the job into.
    bool EveryCut(const TCSCJob& job, FunctionRef<bool(Band)> holds) const;

    // Calls `work` for every band that is not empty: on this thread alone, or shared with the pool's
    // as the job's history there says.
    void Run(const TCSCJob& job, FunctionRef<void(Band)> work) const;
};

}  // namespace framclip
