#include "engine/base/Execution.h"

#include <algorithm>

#include "engine/base/WorkerPool.h"

namespace framclip {
namespace {

// What every band but the last is a multiple of.
int BandGranule(const TCSCJob& job) {
    switch (job.Kind) {
    case TCSCJobKind::RotateImage: return 1;
    case TCSCJobKind::Quantize:
    case TCSCJobKind::CopyRect:
    case TCSCJobKind::Effect: return 2;
    case TCSCJobKind::ResizeFrame: return 4;
    default: return IsYUVFormat(job.Format) ? 4 : 2;
    }
}

}  // namespace

Cycles CostOfMoving(const ConstFrameView& frame) {
    constexpr int BitsPerCycle = 64;
    return Cycles{frame.Width} * frame.Height * Describe(frame.Format).BitCount / BitsPerCycle;
}

Band BandOf(const TCSCJob& job, int worker, int workerCount) {
    const int share = AlignDown(job.Extent / workerCount, BandGranule(job));
    const int first = worker * share;
    return {first, worker == workerCount - 1 ? job.Extent - first : share, worker};
}

Execution Execution::LimitedBy(Size size) const {
    constexpr int LeastSharePerWorker = 32;
    Execution limited = *this;
    if (Pool && std::min(size.Width, size.Height) / Pool->ThreadCount() < LeastSharePerWorker)
        limited.Pool = nullptr;
    return limited;
}

void Execution::Run(const TCSCJob& job, FunctionRef<void(Band)> work) const {
    const auto runShare = [&](int worker, int workerCount) {
        if (const Band band = BandOf(job, worker, workerCount); band.Count > 0)
            work(band);
    };
    if (Pool && job.Cost >= PoolThreshold)
        Pool->RunJob([&](int worker) { runShare(worker, Pool->ThreadCount()); });
    else
        runShare(0, 1);
}

}  // namespace framclip
