// What a viewer's processor does for each frame, measured natively and through the module alike.
#pragma once

#include <optional>
#include <span>

#include "bench/Pictures.h"
#include "filter/core/Settings.h"

namespace framclip::bench {

// A YV12 stream on a full HD monitor. Every other setting has its default.
struct Scenario {
    const char* Title;
    Size Input;  // Its picture has the shape 16:9.
    CropType Crop;
    FormatCode Format;
    Size Output;                        // What must come out.
    double Limit;                       // In copies of the input frame.
    bool ResizeToScreen = false;        // By Lanczos3.
    double LimitAlone = NoSlower;       // Against threading off, on an idle machine.
    double LimitAboveFloor = NoTarget;  // As `Limit`, for rows that subtract a floor.
};

inline constexpr Size Widescreen{16, 9};

// Threads Per Processor for a scenario: on a machine with so few processors that every thread would have
// 32 rows of a DVD picture's stages (720 × 404 at most) anyway, enough threads that they do not.
int ThreadsPerProcessorFor(const Scenario& scenario);

using PrepareScenario = Work (*)(const Scenario&, bool threads);

// The title of a scenario's rows, like "Module: YV12 1920 × 1080 cropped to 4:3, threading on": the side
// timed with threading on is compared with a copy of the input or with threading off.
std::string ScenarioTitle(const std::string& subject, const Scenario& scenario);

// Adds each scenario's rows: against a copy, and against the same without threads. With a `floor`, what
// the graph costs a frame without the filter, the row against a copy takes the floor's time off ours.
void AddWholeFrames(const std::string& subject, PrepareScenario prepare,
                    const std::optional<Contestant>& floor = {});

// Adds the pool's rows, with threads against without: for these scenarios and a few more that keep
// the workers busy, on an idle machine and with every processor busy.
void AddPoolRows(const std::string& subject, std::span<const Scenario> scenarios, PrepareScenario prepare);

}  // namespace framclip::bench
