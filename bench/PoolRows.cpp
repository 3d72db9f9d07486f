// Whether the pool pays, whatever else the machine does.
#include <vector>

#include "bench/WholeFrames.h"

namespace framclip::bench {
namespace {

using enum FormatCode;

constexpr CropType Monitor = CropType::MonitorRatio;

// Work enough to keep every worker busy.
const Scenario Heavier[] = {
    {"as RGB32", UltraHD, Monitor, RGB32, UltraHD, NoTarget, false, UltraHDPoolLimit()},
    // Resized twice, to 720 × 404 and then to the screen; the height keeps to 16 rows. With 13 threads or
    // more, neither resize has 32 rows for each.
    {"at 16:9 to the screen by Lanczos3", PalDVD, Monitor, YV12, {1920, 1072}, NoTarget, true, 0.5},
    {"at 16:9 to 720 × 400, as RGB8", PalDVD, Monitor, RGB8, {720, 400}, NoTarget},
};

}  // namespace

void AddPoolRows(const std::string& subject, std::span<const Scenario> scenarios, PrepareScenario prepare) {
    std::vector<Scenario> all(scenarios.begin(), scenarios.end());
    all.insert(all.end(), std::begin(Heavier), std::end(Heavier));
    for (const Scenario& scenario : all) {
        const std::string title = ScenarioTitle(subject, scenario);
        const Contestant usual{title, [=] { return Streaming(prepare(scenario, true)); }};
        const Contestant alone{"threading off", [=] { return Streaming(prepare(scenario, false)); }};
        Compare(title, usual, alone, scenario.LimitAlone);
        CompareBusy(title + ", every processor busy", usual, alone, NoSlower);
    }
}

}  // namespace framclip::bench
