// Which instruction sets the processor has, and which of them a kernel may use.
#pragma once

#include <cstdint>

namespace framclip {

// Bits of the feature word.
inline constexpr std::uint32_t FeatureMMX = 1u << 23;
inline constexpr std::uint32_t FeatureSSE = 1u << 25;
inline constexpr std::uint32_t FeatureSSE2 = 1u << 26;

// EDX of CPUID leaf 1, or 0 on a processor that cannot tell.
std::uint32_t GetCPUFeatures();

enum class Tier : std::uint8_t {
    Plain,
    MMX,
    MMXSSE,  // MMX with the integer instructions that SSE added, such as pshufw, pavgb and psadbw.
    SSE2,
};

// The tiers that both the processor and the options allow.
struct InstructionSets {
    bool MMX = false;
    bool MMXSSE = false;
    bool SSE2 = false;

    static InstructionSets Of(std::uint32_t features, bool useMMX, bool useSSE2);
    bool Allows(Tier tier) const;
};

}  // namespace framclip
