// Whether the pool pays, whatever else the machine does.
#include <vector>

#include "bench/WholeFrames.h"

namespace framclip::bench {
namespace {

using enum FormatCode;

// Work enough to keep every worker busy.
constexpr Scenario Heavier[] = {
    {"as RGB32", UltraHD, CropType::MonitorRatio, RGB32, UltraHD, NoTarget},
    // Resized twice, to 720 × 404 and then to the screen; the height keeps to 16 rows.
    {"at 16:9 to the screen by Lanczos3", PalDVD, CropType::MonitorRatio, YV12, {1920, 1072}, NoTarget, true},
    {"at 16:9 to 720 × 400, as RGB8", PalDVD, CropType::MonitorRatio, RGB8, {720, 400}, NoTarget},
};

double LimitAlone(const Scenario& scenario) {
    return scenario.Input == UltraHD && scenario.Format == RGB32 ? UltraHDPoolLimit() : NoSlower;
}

}  // namespace

void AddPoolRows(const std::string& subject, std::span<const Scenario> scenarios, PrepareScenario prepare) {
    std::vector<Scenario> all(scenarios.begin(), scenarios.end());
    all.insert(all.end(), std::begin(Heavier), std::end(Heavier));
    for (std::size_t index = 0; index < all.size(); ++index) {
        const Scenario& scenario = all[index];
        const std::string title = ScenarioTitle(subject, scenario);
        const Contestant usual{title, [=] { return prepare(scenario, true); }};
        const Contestant alone{"threading off", [=] { return prepare(scenario, false); }};
        // The scenarios given have their idle rows already.
        if (index >= scenarios.size())
            Compare(title, usual, alone, LimitAlone(scenario));
        CompareBusy(title + ", every processor busy", usual, alone, NoSlower);
    }
}

}  // namespace framclip::bench
