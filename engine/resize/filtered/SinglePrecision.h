// A weight can hang on the last bit of a float, so the tables are worked out in one fixed way in every
// build and every host: arithmetic in the x87's extended precision, named values in single precision.
#pragma once

#include <cstdint>

namespace framclip {

using Extended = long double;

// A cast would not do: x87 code may keep its result in a register, unrounded.
inline float ToSingle(Extended value) {
    const volatile float stored = static_cast<float>(value);
    return stored;
}

// Gives this thread full precision and rounding to the nearest while it lives. Windows starts a thread
// with 53 bits, and Direct3D leaves it with 24.
class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() {
        asm volatile("fnstcw %0" : "=m"(FSaved));
        Load(0x037F);
    }
    ~ExtendedPrecisionScope() {
        asm volatile("fnclex");  // Or a flag raised meanwhile would trap in a host that unmasks it.
        Load(FSaved);
    }
    ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
    ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
    static void Load(std::uint16_t controlWord) { asm volatile("fldcw %0" : : "m"(controlWord) : "memory"); }

    std::uint16_t FSaved;
};

}  // namespace framclip
