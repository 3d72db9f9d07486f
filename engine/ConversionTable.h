// The direct kernels of every pair of formats, and what a call must be like for a vector member to get it.
//
// Every member converts a frame of any size and alignment. The rules still decide what comes out, since
// plain and vector members round differently.
#pragma once

#include "engine/base/Execution.h"
#include "engine/kernels/Kernel.h"

namespace framclip {

// A unit must divide its quantity. Bytes are counted as if rows were padded to 4, whatever the strides.
struct SizeRule {
    int WidthUnit = 1;
    int MinWidth = 0;
    int HeightUnit = 1;
    int AreaUnit = 1;  // In pixels.
    int MinArea = 0;
    int SourceUnit = 1;  // This and the rest in bytes.
    int TargetRowUnit = 1;
    int TargetUnit = 1;
    int MinTarget = 0;
};

struct TierRules {
    SizeRule Mmx{};
    SizeRule Sse2{};  // Besides this, both frames start at multiples of 16.
    Tier MmxTier = Tier::MMX;
};

// The quality levels that a line of the table serves.
enum class Twin : std::uint8_t { Both, Fast, High };

struct ConversionCell {
    FormatCode From, To;
    Twin Serves;
    TierRules Rules;
    const Kernel* PlainMember;
    const Kernel* MmxMember = nullptr;
    const Kernel* Sse2Member = nullptr;
};

// `job` is Convert, ToRGB32 or FromRGB32. Null for a mere copy, for RGB8 as the target, and for a code
// that is no format.
const ConversionCell* FindCell(TCSCJobKind job, FormatCode from, FormatCode to, QualityLevel quality);

}  // namespace framclip
