// The palette store: which of 256 colours stands for a given one.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/base/Format.h"

namespace framclip {

// Colours that agree in the top five bits of each channel share a key, and with it one index: that of a
// palette entry with the key, or else the one found for the first of them that was looked up.
//
// Several threads may look colours up at once; everything else needs the store to itself.
class TOctreePalette {
public:
    TOctreePalette() { BuildInverseMap(); }

    // Lookups need BuildInverseMap afterwards.
    void SetPalette(const Palette& entries) { FPalette = entries; }
    const Palette& GetPalette() const { return FPalette; }
    // Forgets all lookups. Of entries that share a key, the last one gets it.
    void BuildInverseMap();

    // By the sum of the differences in blue, green and red; of equally near entries, the last.
    [[gnu::always_inline]] std::uint8_t NearestColorIndex(std::uint32_t color) const {
        const int known = FInverseMap[KeyOf(color)].load(std::memory_order_relaxed);
        return known != Unknown ? known : Search(color);
    }

private:
    static constexpr std::int16_t Unknown = -1;

    [[gnu::always_inline]] static unsigned KeyOf(std::uint32_t color) {
        return (color >> 9 & 0x7C00) | (color >> 6 & 0x03E0) | (color >> 3 & 0x001F);
    }
    int Search(std::uint32_t color) const;

    Palette FPalette{};
    mutable std::array<std::atomic<std::int16_t>, 1 << 15> FInverseMap;
};

}  // namespace framclip
