// Where the pixels of a target row come from. A walk is made for one row: it names the two source rows,
// and Next hands out a tap for each column in turn. A tap's Of makes one sample from the source samples
// that `sample(row, column)` reads for it.
#pragma once

#include <cstdint>

#include "engine/kernels/BilinearWeights.h"
#include "engine/resize/stepped/SteppedKernels.h"

namespace framclip {
namespace {

// A position in 16.16 fixed point.
using Fixed = std::uint32_t;

// Rounds down, so that no position left of the target's edge reaches the source's last pixel.
constexpr Fixed StepOf(int sourceSide, int targetSide) {
    return (static_cast<Fixed>(sourceSide - 1) << 16) / targetSide;
}

struct SourceRows {
    const std::uint8_t* A;
    const std::uint8_t* B;
};

struct PickingTap {
    int Column;

    template <class Sample>
    unsigned Of(SourceRows rows, Sample sample) const {
        return sample(rows.A, Column);
    }
};

struct BlendingTap {
    int P, Q;         // The left and the right column.
    Corners Weights;  // Row A is their top.

    template <class Sample>
    unsigned Of(SourceRows rows, Sample sample) const {
        return (sample(rows.A, P) * Weights.TopLeft + sample(rows.A, Q) * Weights.TopRight +
                sample(rows.B, P) * Weights.BottomLeft + sample(rows.B, Q) * Weights.BottomRight) >>
               16;
    }
};

// Row positions count from the last row in memory, and start one step in.
class FastWalk {
public:
    static constexpr bool Blends = false;

    FastWalk(const SteppedJob& job, int row)
        : RowA(job.Source.Height - 1 -
               ((job.Target.Height - row) * StepOf(job.Source.Height, job.Target.Height) >> 16)),
          FStep(StepOf(job.Source.Width, job.Target.Width)) {}

    PickingTap Next(int columns = 1) {
        const int column = FPosition >> 16;
        FPosition += columns * FStep;
        return {column};
    }

    const int RowA;
    const int RowB = RowA;

private:
    const Fixed FStep;
    Fixed FPosition = 0;
};

// Row positions count from the last row in memory, and start on it.
class BilinearWalk {
public:
    static constexpr bool Blends = true;

    BilinearWalk(const SteppedJob& job, int row)
        : Y((job.Target.Height - 1 - row) * StepOf(job.Source.Height, job.Target.Height)),
          XStep(StepOf(job.Source.Width, job.Target.Width)),
          RowA(job.Source.Height - 1 - (Y >> 16)),
          RowB(RowA > 0 ? RowA - 1 : RowA),
          FToRight(job.Source.Width > 1 ? 1 : 0) {}

    BlendingTap Next() {
        const int left = FPosition >> 16;
        const Corners weights = WeightsAt(FPosition, Y);
        FPosition += XStep;
        return {left, left + FToRight, weights};
    }

    const Fixed Y;
    const Fixed XStep;
    const int RowA;
    const int RowB;

private:
    const int FToRight;
    Fixed FPosition = 0;
};

// Rows count from the first. Past the source's last row, that one repeats.
class ZoomWalk {
public:
    static constexpr bool Blends = false;

    ZoomWalk(const SteppedJob& job, int row)
        : RowA(row / job.ZoomFactor < job.Source.Height ? row / job.ZoomFactor : job.Source.Height - 1),
          FFactor(job.ZoomFactor) {}

    PickingTap Next() {
        if (FUses++ == FFactor) {
            FUses = 1;
            ++FColumn;
        }
        return {FColumn};
    }

    const int RowA;
    const int RowB = RowA;

private:
    const int FFactor;
    int FColumn = 0;
    int FUses = 0;
};

}  // namespace
}  // namespace framclip
