// The twenty resampling filters.
#pragma once

#include "engine/base/Modes.h"

namespace framclip {

struct ResamplingFilter {
    // The weight of a source pixel that lies `x` pixels before the point being sampled.
    float (*Function)(float x);
    // Half the width of the window in which the function is evaluated.
    float Radius;
    bool HasNegativeLobes;
};

// Throws std::invalid_argument for a method that is not one of the twenty.
const ResamplingFilter& FilterOf(ResizeMethod method);

}  // namespace framclip
