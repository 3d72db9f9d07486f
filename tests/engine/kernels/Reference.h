// What every direct conversion must write, worked out pixel by pixel and without the engine's tables.
#pragma once

#include "tests/support/TestFrame.h"

namespace framclip::test {

// All that the bytes of a member depend on, besides its formats.
struct Arithmetic {
    bool Vector;
    QualityLevel Quality;
};

// Compares row i of `target` with row i of `source`, and names the first pixel that is wrong.
::testing::AssertionResult IsConversionOf(ConstFrameView target, ConstFrameView source,
                                          Arithmetic arithmetic);

}  // namespace framclip::test
