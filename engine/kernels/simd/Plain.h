// The instruction-set policies. Plain, Mmx and Sse2 give the same names to the same operations, so an
// algorithm is written once and instantiated in a file of each tier.
//
// They have internal linkage, and so has every template instantiated with them. Whatever else a vector
// file calls must be internal too, or out of line: the linker keeps only one copy of an inline function
// and might hand an SSE2 one to the plain tier. scripts/check-tiers watches over that.
#pragma once

#include <cstdint>
#include <cstring>

namespace framclip {
namespace {

template <class Value>
inline Value LoadAs(const void* from) {
    Value value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class Value>
inline void StoreAs(void* to, Value value) {
    std::memcpy(to, &value, sizeof value);
}

struct Plain {
    using Vector = std::uint32_t;
    static constexpr int Bytes = 4;

    static Vector Zero() { return 0; }
    static Vector Load(const void* from) { return LoadAs<Vector>(from); }
    static void Store(void* to, Vector v) { StoreAs(to, v); }
    static void Finish() {}
};

}  // namespace
}  // namespace framclip
