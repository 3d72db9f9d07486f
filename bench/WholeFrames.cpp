/*
 * Turns a table of crops and resizes into rows for whatever way of processing frames `prepare`
 * stands for. AddWholeFrames compares each scenario with a copy of its input, less a floor if one
 * is given, and then passes the same table on for the comparison with threading off. The helpers
 * for titles and thread counts serve other benches too.
 */
#include "bench/WholeFrames.h"

#include <algorithm>
#include <thread>

#include "engine/base/Execution.h"

namespace framclip::bench {
namespace {

using enum FormatCode;

// The custom ratio is 4:3 by default.
constexpr Scenario Scenarios[] = {
    {"cropped to 4:3", FullHD, CropType::CustomRatio, YV12, {1440, 1080}, 2, false, NoSlower, 1.5},
    {"cropped to 4:3, as RGB32",
     FullHD,
     CropType::CustomRatio,
     RGB32,
     {1440, 1080},
     2.5,
     false,
     NoSlower,
     2.5},
    // Resized to square pixels on the pool.
    {"at 16:9 to 720 × 400", PalDVD, CropType::MonitorRatio, YV12, {720, 400}, 80, false, 0.8, 80},
};

}  // namespace

int ThreadsPerProcessorFor(const Scenario& scenario) {
    constexpr int DvdRows = 404;
    // hardware_concurrency may return 0, by which the next line would divide.
    const int processors = std::max<int>(std::thread::hardware_concurrency(), 1);
    // With a least share of 32 rows, 404 / 32 is 12. On 4 processors that makes 12 / 4 + 1 = 4
    // threads each, 16 in all, with about 25 rows apiece; from 13 processors on it makes 1.
    return scenario.Input == PalDVD ? DvdRows / Execution::LeastSharePerThread / processors + 1 : 1;
}

std::string ScenarioTitle(const std::string& subject, const Scenario& scenario) {
    return subject + ": " + Label(YV12, scenario.Input) + ' ' + scenario.Title + ", threading on";
}

void AddWholeFrames(const std::string& subject, PrepareScenario prepare,
                    const std::optional<Contestant>& floor) {
    for (const Scenario& scenario : Scenarios) {
        const std::string title = ScenarioTitle(subject, scenario);
        const Contestant usual{title, [=] { return Streaming(prepare(scenario, true)); }};
        const Contestant copy = Memcpy(YV12, scenario.Input);
        if (floor)
            CompareAbove(title + ", less the floor", usual, *floor, copy, scenario.LimitAboveFloor);
        else
            Compare(title, usual, copy, scenario.Limit);
    }
    AddPoolRows(subject, Scenarios, prepare);
}

}  // namespace framclip::bench
