// How the copy, the crop and the flip choose among the members of Moves.h. The members of one tier run the
// same code, so a table has a line for each tier that may run, and the line names the member that a call
// gets: the one for rows of whole units where its second rule holds, the other one otherwise.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/CpuFeatures.h"
#include "engine/kernels/Kernel.h"

namespace framclip {

// What the rules look at. The copy, the crop and the flip measure a row differently, so each of their tables
// names the unit of Rows and what Aligned covers: RowsOf<8> asks for a multiple of 8 of that unit.
struct MoveCall {
    std::int64_t Rows[2];          // The source's and the target's row, or one row twice.
    std::int64_t Strides[2] = {};  // Of a crop's two frames, in bytes.
    std::int64_t Left = 0;         // Where a crop's window starts in its row, in bytes.
    bool Aligned = false;          // On a 16-byte boundary.
};

template <int Unit>
bool RowsOf(const MoveCall& call) {
    return call.Rows[0] % Unit == 0 && call.Rows[1] % Unit == 0;
}

template <int Unit>
bool StridesOf(const MoveCall& call) {
    return call.Strides[0] % Unit == 0 && call.Strides[1] % Unit == 0;
}

template <int RowUnit, int StrideUnit = 1, int LeftUnit = 1>
bool AlignedTo(const MoveCall& call) {
    return call.Aligned && RowsOf<RowUnit>(call) && StridesOf<StrideUnit>(call) && call.Left % LeftUnit == 0;
}

// A candidate whose `Fits` says where the tier may run, null where the instruction set is all it needs.
template <class Function>
struct MoveTier : Candidate<Function, MoveCall> {
    const Function* WholeUnits = nullptr;  // Another name of Member, for the calls that Whole accepts.
    bool (*Whole)(const MoveCall&) = nullptr;
};

// A member is known by the address of its name. The last line of a table runs whenever no other does.
template <class Function>
const Function& ChooseMove(std::span<const MoveTier<Function>> tiers, InstructionSets sets,
                           const MoveCall& call) {
    const MoveTier<Function>& chosen = FirstThatRuns(tiers, sets, call);
    return chosen.WholeUnits && chosen.Whole(call) ? *chosen.WholeUnits : *chosen.Member;
}

}  // namespace framclip
