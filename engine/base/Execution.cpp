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

Band BandOf(const TCSCJob& job, int worker, int workerCount) {
    const int share = AlignDown(job.Extent / workerCount, BandGranule(job));
    const int first = worker * share;
    return {first, worker == workerCount - 1 ? job.Extent - first : share, worker};
}

int PieceCount(const TCSCJob& job, int threads) {
    // Enough that a thread which is held up holds up little, few enough that taking them costs nothing.
    constexpr int PiecesPerThread = 4;
    const int granules = (job.Extent + BandGranule(job) - 1) / BandGranule(job);
    return granules <= 1 ? granules : 1 + std::min(granules - 1, PiecesPerThread * threads);
}

Band PieceOf(const TCSCJob& job, int piece, int pieceCount) {
    const int granule = BandGranule(job);
    if (piece == 0)
        return {0, std::min(granule, job.Extent), 0};
    const std::int64_t granules = (job.Extent + granule - 1) / granule - 1;
    const auto start = [&](int index) {
        return std::min<int>(job.Extent,
                             granule * (1 + static_cast<int>(granules * (index - 1) / (pieceCount - 1))));
    };
    return {start(piece), start(piece + 1) - start(piece), 0};
}

Execution Execution::LimitedBy(Size size) const {
    constexpr int LeastSharePerWorker = 32;
    Execution limited = *this;
    if (Pool && std::min(size.Width, size.Height) / Pool->ThreadCount() < LeastSharePerWorker)
        limited.Pool = nullptr;
    return limited;
}

int Execution::SlotCount() const {
    return Pool ? Pool->SlotCount() : 1;
}

bool Execution::EveryCut(const TCSCJob& job, FunctionRef<bool(Band)> holds) const {
    if (!Pool)
        return holds({0, job.Extent});
    const int workers = Pool->ThreadCount();
    for (int worker = 0; worker < workers; ++worker) {
        if (const Band band = BandOf(job, worker, workers); band.Count > 0 && !holds(band))
            return false;
    }
    const int pieces = PieceCount(job, Pool->SlotCount());
    for (int piece = 0; piece < pieces; ++piece) {
        if (const Band band = PieceOf(job, piece, pieces); band.Count > 0 && !holds(band))
            return false;
    }
    return true;
}

void Execution::Run(const TCSCJob& job, FunctionRef<void(Band)> work) const {
    if (!Pool) {
        if (job.Extent > 0)
            work({0, job.Extent, 0});
        return;
    }
    const int workers = Pool->ThreadCount();
    const int pieces = job.Banded ? workers : PieceCount(job, Pool->SlotCount());
    const auto bandOf = [&](int piece) {
        return job.Banded ? BandOf(job, piece, workers) : PieceOf(job, piece, pieces);
    };
    const Band first = bandOf(0);
    // The first band, which the calling thread runs alone, is timed for an estimate of the rest.
    const int restPerFirst = first.Count > 0 ? (job.Extent - first.Count) / first.Count : pieces - 1;
    Pool->RunJob(
        pieces,
        [&](int piece, int slot) {
            Band band = bandOf(piece);
            band.Worker = slot;
            if (band.Count > 0)
                work(band);
        },
        restPerFirst);
}

}  // namespace framclip
