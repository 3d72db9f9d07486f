/*
 * Cuts a job's extent into bands and runs them on the calling thread or through the pool. Run
 * takes the fixed bands of BandOf for a banded job and the finer pieces of PieceOf for any other.
 * EveryCut walks the same cuts, so a change to how Run cuts a job must be made there as well.
 */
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

Band BandOf(const TCSCJob& job, int band, int bandCount) {
    // Extent 100 in 3 bands with granule 4: a share of 33 becomes 32, so the bands start at 0, 32
    // and 64, and the last takes 36.
    const int share = AlignDown(job.Extent / bandCount, BandGranule(job));
    const int first = band * share;
    return {first, band == bandCount - 1 ? job.Extent - first : share, band};
}

int PieceCount(const TCSCJob& job, int threads) {
    // Enough that a thread which is held up holds up little, few enough that taking them costs nothing.
    constexpr int PiecesPerThread = 4;
    const int granules = (job.Extent + BandGranule(job) - 1) / BandGranule(job);
    return std::min(granules, PiecesPerThread * threads);
}

Band PieceOf(const TCSCJob& job, int piece, int pieceCount) {
    const int granule = BandGranule(job);
    const std::int64_t granules = (job.Extent + granule - 1) / granule;
    // Each piece ends where the next one starts, so no row is lost or done twice. Extent 10 with
    // granule 4 has 3 granules: two pieces start at 0 and 4, and the last ends at 10, not 12.
    const auto start = [&](int index) {
        return std::min<int>(job.Extent, granule * static_cast<int>(granules * index / pieceCount));
    };
    return {start(piece), start(piece + 1) - start(piece), 0};
}

Execution Execution::LimitedBy(Size size) const {
    Execution limited = *this;
    limited.Threads = std::min(ThreadCount(), std::min(size.Width, size.Height) / LeastSharePerThread);
    // A side under 32 gives 0 threads, which in Threads would mean as many as the pool has, so the
    // pool is dropped too.
    if (limited.Threads <= 1) {
        limited.Pool = nullptr;
        limited.Threads = 0;
    }
    return limited;
}

int Execution::ThreadCount() const {
    if (!Pool)
        return 1;
    return Threads > 0 ? std::min(Threads, Pool->ThreadCount()) : Pool->ThreadCount();
}

int Execution::SlotCount() const {
    return Pool ? Pool->SlotCount() : 1;
}

bool Execution::EveryCut(const TCSCJob& job, FunctionRef<bool(Band)> holds) const {
    if (!holds({0, job.Extent}))
        return false;
    const int threads = ThreadCount();
    if (threads <= 1)
        return true;
    for (int band = 0; band < threads; ++band) {
        if (const Band cut = BandOf(job, band, threads); cut.Count > 0 && !holds(cut))
            return false;
    }
    const int pieces = PieceCount(job, threads);
    for (int piece = 0; piece < pieces; ++piece) {
        if (const Band cut = PieceOf(job, piece, pieces); cut.Count > 0 && !holds(cut))
            return false;
    }
    return true;
}

void Execution::Run(const TCSCJob& job, FunctionRef<void(Band)> work) const {
    if (job.Extent <= 0)
        return;
    const int threads = ThreadCount();
    if (threads <= 1)
        return work({0, job.Extent, 0});
    // The thread count fills the low bits of the shape and the extent lies above them. A banded
    // job has as many pieces alone as shared, which keeps its bytes the same either way.
    const TTCSC::Post post{
        .Site = static_cast<int>(job.Kind),
        .Shape = static_cast<std::uint64_t>(job.Extent) << 16 | static_cast<unsigned>(threads),
        .Threads = threads,
        .SharedPieces = job.Banded ? threads : PieceCount(job, threads),
        .AlonePieces = job.Banded ? threads : 1};
    // With a single piece, PieceOf returns the whole extent.
    Pool->RunJob(post, [&](int piece, int pieces, int slot) {
        Band band = job.Banded ? BandOf(job, piece, pieces) : PieceOf(job, piece, pieces);
        band.Worker = slot;
        if (band.Count > 0)
            work(band);
    });
}

}  // namespace framclip
