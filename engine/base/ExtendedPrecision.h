// Arithmetic that comes out alike in every build and every host.
#pragma once

#include <cstdint>

namespace framclip {

// The x87's 80 bits, in the native build too.
using Extended = long double;

// Gives this thread full precision, rounding to the nearest and no traps while it lives. Windows starts a
// thread with 53 bits, Direct3D leaves it with 24, and some hosts trap on an overflow or a NaN.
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
