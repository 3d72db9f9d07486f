// What a viewer's processor does for each frame, measured natively and through the module alike.
#pragma once

#include "bench/Pictures.h"
#include "filter/core/Settings.h"

namespace framclip::bench {

// A YV12 stream on a full HD monitor. Every other setting has its default.
struct Scenario {
    const char* Title;
    Size Input;  // Its picture has the shape 16:9.
    CropType Crop;
    FormatCode Format;
    Size Output;   // What must come out.
    double Limit;  // In copies of the input frame.
};

inline constexpr Size Widescreen{16, 9};

// Adds each scenario's rows: against a copy, and against the same without threads.
void AddWholeFrames(const std::string& subject, Work (*prepare)(const Scenario&, bool threads));

}  // namespace framclip::bench
