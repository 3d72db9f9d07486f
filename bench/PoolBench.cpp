// The engine's heavier jobs with the pool and without, on an idle machine and with every processor busy.
#include <thread>

#include "bench/Pictures.h"
#include "engine/base/WorkerPool.h"
#include "engine/resize/filtered/FilteredResizer.h"

namespace framclip::bench {
namespace {

using enum FormatCode;

// Describes one conversion; the converter and the pictures are made only when the returned
// function is called. The label reads like "YV12 3840 × 2160 to RGB32, pool".
Contestant Converting(FormatCode from, FormatCode to, Size size, QualityLevel quality, bool threads) {
    return {Label(from, size) + " to " + std::string(Describe(to).Name) + (threads ? ", pool" : ""),
            [=]() -> Work {
                const auto converter = Converter(threads);
                converter->SetQualityLevel(quality);
                // The captures draw the pictures once, so the frames that follow pay only for
                // binding and converting.
                return Streaming([converter, source = Picture(from, size), target = Picture(to, size)] {
                    Palette colors;
                    // Convert is given only the target, so the source has to be bound first.
                    converter->Bind(source->View());
                    converter->Convert(target->View(), colors);
                });
            }};
}

Contestant Upscaling(bool threads) {
    return {"Lanczos3 upscale" + std::string(threads ? ", pool" : ""), [=]() -> Work {
                const auto pool = std::make_shared<TTCSC>(std::thread::hardware_concurrency());
                pool->SetThreadSleep(-1);
                return Streaming([=,
                                  resizer = std::make_shared<FilteredResizer>(ResizeMethod::Lanczos3, PalDVD,
                                                                              FullHD, QualityLevel::High),
                                  sets = InstructionSets::Of(GetCPUFeatures(), true, true),
                                  source = Picture(YV12, PalDVD), target = Picture(YV12, FullHD)] {
                    // Both variants create the pool and keep it alive in the closure, but only the
                    // pooled one hands it to the resizer; the other passes null.
                    resizer->Resize(source->View(), target->View(), false, nullptr,
                                    {.Sets = sets, .Pool = threads ? pool.get() : nullptr});
                });
            }};
}

void AddRows(const std::string& title, const Contestant& pooled, const Contestant& alone, double idleLimit) {
    // Keeps the preparation and replaces the name, so that the baseline reads "one thread" in both
    // rows.
    const Contestant oneThread{"one thread", alone.Prepare};
    Compare(title + ", pool", pooled, oneThread, idleLimit);
    // The caller's limit holds for the idle machine only; here the pool merely has to be no
    // slower, whatever the job.
    CompareBusy(title + ", pool, every processor busy", pooled, oneThread, NoSlower);
}

void AddPool() {
    // The two contestants of a pair differ only in their last flag, so the comparison shows what
    // the pool does and nothing else.
    AddRows(Label(YV12, UltraHD) + " to RGB32", Converting(YV12, RGB32, UltraHD, QualityLevel::High, true),
            Converting(YV12, RGB32, UltraHD, QualityLevel::High, false), UltraHDPoolLimit());
    AddRows(Label(YV12, PalDVD) + " to 1920 × 1080, Lanczos3", Upscaling(true), Upscaling(false), NoSlower);
    // Only the fast quality shares the quantizing out.
    AddRows(Label(YV12, FullHD) + " to RGB8, fast", Converting(YV12, RGB8, FullHD, QualityLevel::Fast, true),
            Converting(YV12, RGB8, FullHD, QualityLevel::Fast, false), NoSlower);
}

const Section Pool(35, AddPool);

}  // namespace
}  // namespace framclip::bench
