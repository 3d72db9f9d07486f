// What a kernel is, and how one member of a family is chosen.
#pragma once

#include <span>

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"

namespace framclip {

// Writes row i of `target` from row i of `source`. The two have one size and do not overlap. A kernel
// keeps no state, checks nothing and touches no byte outside its views.
using Kernel = void (*)(ConstFrameView source, FrameView target);

// A line of a dispatch table. Members may share their code, so a member is known by the address of its
// name: `&Choose(...) == &ResampleRGB32SSE2x5`.
template <class Function, class Call>
struct Candidate {
    const Function* Member;
    Tier Needs = Tier::Plain;
    bool (*Fits)(const Call&) = nullptr;  // Null fits every call.
};

// The first candidate that may run. A table ends with one that always may.
template <class Function, class Call>
const Function& Choose(std::span<const Candidate<Function, Call>> candidates, InstructionSets sets,
                       const Call& call) {
    for (const auto& candidate : candidates) {
        if (sets.Allows(candidate.Needs) && (!candidate.Fits || candidate.Fits(call)))
            return *candidate.Member;
    }
    return *candidates.back().Member;
}

}  // namespace framclip
