// A weight can hang on the last bit of a float, so the tables are worked out in one fixed way in every
// build and every host: arithmetic in the x87's extended precision, named values in single precision.
#pragma once

#include "engine/base/ExtendedPrecision.h"

namespace framclip {

// A cast would not do: x87 code may keep its result in a register, unrounded.
inline float ToSingle(Extended value) {
    const volatile float stored = static_cast<float>(value);
    return stored;
}

}  // namespace framclip
