// A DVD picture to its 16:9 size and to a full screen, with a short and a long filter.
#include <thread>
#include <utility>

#include "bench/Swscale.h"
#include "bench/Zimg.h"
#include "engine/base/WorkerPool.h"
#include "engine/resize/filtered/FilteredResizer.h"

namespace framclip::bench {
namespace {

constexpr Size WideDVD{720, 404};

Contestant Ours(FormatCode format, Size to, ResizeMethod filter, bool threads) {
    const auto prepare = [=]() -> Work {
        // Made for the single-threaded contestant too, but handed to the resizer only when threads
        // are wanted.
        const auto pool = std::make_shared<TTCSC>(std::thread::hardware_concurrency());
        pool->SetThreadSleep(-1);
        // The default capture also copies the shared pointer to the pool, because the body names
        // it. The pool thus outlives every call that receives its raw pointer.
        Work work = [=, resizer = std::make_shared<FilteredResizer>(filter, PalDVD, to, QualityLevel::High),
                     sets = InstructionSets::Of(GetCPUFeatures(), true, true),
                     source = Picture(format, PalDVD), target = Picture(format, to)] {
            resizer->Resize(source->View(), target->View(), false, nullptr,
                            {.Sets = sets, .Pool = threads ? pool.get() : nullptr});
        };
        return threads ? Streaming(std::move(work)) : work;
    };
    // The name doubles as the row's title, as in "to 720 × 404, BiLinear". Any filter but Lanczos3
    // is labelled BiLinear, so a third filter needs a label of its own here.
    return {Label(format, PalDVD) + " to " + std::to_string(to.Width) + " × " + std::to_string(to.Height) +
                (filter == ResizeMethod::Lanczos3 ? ", Lanczos3" : ", BiLinear") + (threads ? ", pool" : ""),
            prepare};
}

void AddResize(FormatCode format, Size to, ResizeMethod filter) {
    const auto swscale = [&](PeerTier tier) { return Swscale({format, PalDVD}, {format, to}, tier, filter); };
    const Contestant ours = Ours(format, to, filter, false);
    // Formats with 4:2:0 chroma are held to 2.5 times the time of swscale's Sse2 tier, the others
    // to the time of its best tier.
    if (Is420(format))
        Compare(ours.Name, ours, swscale(PeerTier::Sse2), 2.5);
    else
        Compare(ours.Name, ours, swscale(PeerTier::Best), 1);
    Compare(ours.Name, ours, Zimg(format, PalDVD, to, filter), NoTarget);
    // Only the larger 4:2:0 target gets a row with the pool, and that one is held to swscale's
    // best tier.
    if (Is420(format) && to == FullHD) {
        const Contestant pooled = Ours(format, to, filter, true);
        Compare(pooled.Name, pooled, swscale(PeerTier::Best), 1);
    }
}

// Two formats, two sizes and two filters make eight calls with two rows each. YV12 to full HD adds
// a pooled row for each filter, which gives 18 rows in all.
void AddResizes() {
    for (const FormatCode format : {FormatCode::RGB32, FormatCode::YV12}) {
        for (const Size to : {WideDVD, FullHD}) {
            for (const ResizeMethod filter : {ResizeMethod::BiLinear, ResizeMethod::Lanczos3})
                AddResize(format, to, filter);
        }
    }
}

const Section Resizes(30, AddResizes);

}  // namespace
}  // namespace framclip::bench
