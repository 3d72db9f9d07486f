// Which member converts a frame, or one band of it.
#pragma once

#include "engine/base/Execution.h"
#include "engine/kernels/Kernel.h"

namespace framclip {

struct ConversionCell;

struct ConversionChoice {
    const Kernel* Member = nullptr;  // Null when the pair has neither a direct kernel nor a copy.
};

// Whether a copy, plane by plane, converts one format to the other.
bool SameLayout(FormatCode a, FormatCode b);

// `job` is Convert, ToRGB32 or FromRGB32. Dithering plays no part here.
ConversionChoice SelectConversion(TCSCJobKind job, const ConstFrameView& source, const ConstFrameView& target,
                                  InstructionSets sets, QualityLevel quality);
// The same with the pair's cell, or null, from FindCell: for the many bands of one frame.
ConversionChoice SelectConversion(TCSCJobKind job, const ConversionCell* cell, const ConstFrameView& source,
                                  const ConstFrameView& target, InstructionSets sets);

// Whether the call suits the MMX members of the pair's cell, the dithering ones included.
bool MmxFits(TCSCJobKind job, const ConstFrameView& source, const ConstFrameView& target);

}  // namespace framclip
