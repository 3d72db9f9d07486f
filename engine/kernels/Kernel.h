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

// The first line of a table, of candidates or of lines built on them, that may run. A table ends with
// one that always may.
template <class Line, class Call>
const Line& FirstThatRuns(std::span<const Line> lines, InstructionSets sets, const Call& call) {
    for (const Line& line : lines) {
        if (sets.Allows(line.Needs) && (!line.Fits || line.Fits(call)))
            return line;
    }
    return lines.back();
}

template <class Function, class Call>
const Function& Choose(std::span<const Candidate<Function, Call>> candidates, InstructionSets sets,
                       const Call& call) {
    return *FirstThatRuns(candidates, sets, call).Member;
}

}  // namespace framclip
