/*
 * Reads the processor's feature word and combines it with the caller's options into the tiers that
 * a kernel may use.
 */
#include "engine/base/CpuFeatures.h"

#include <cpuid.h>

namespace framclip {

std::uint32_t GetCPUFeatures() {
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) ? edx : 0;
}

InstructionSets InstructionSets::Of(std::uint32_t features, bool useMMX, bool useSSE2) {
    // MMXSSE builds on this, so refusing MMX refuses it too.
    const bool mmx = useMMX && (features & FeatureMMX);
    return {mmx, mmx && (features & FeatureSSE), useSSE2 && (features & FeatureSSE2)};
}

bool InstructionSets::Allows(Tier tier) const {
    switch (tier) {
    case Tier::MMX: return MMX;
    case Tier::MMXSSE: return MMXSSE;
    case Tier::SSE2: return SSE2;
    default: return true;
    }
}

}  // namespace framclip
