// Which member converts a frame, or one band of it.
#pragma once

#include "engine/base/Execution.h"
#include "engine/kernels/Kernel.h"

namespace framclip {

struct ConversionChoice {
    const Kernel* Member = nullptr;  // Null when the pair has neither a direct kernel nor a copy.
    Tier Uses = Tier::Plain;
    bool MmxFits = false;  // Whether the call suits the pair's MMX members, the dithering ones included.
};

// Whether a copy, plane by plane, converts one format to the other.
bool SameLayout(FormatCode a, FormatCode b);

// `job` is Convert, ToRGB32 or FromRGB32. Dithering plays no part here.
ConversionChoice SelectConversion(TCSCJobKind job, const ConstFrameView& source, const ConstFrameView& target,
                                  InstructionSets sets, QualityLevel quality);

}  // namespace framclip
