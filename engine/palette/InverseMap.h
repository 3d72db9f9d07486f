// The way back from a colour to its place in a palette.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/base/Format.h"

namespace framclip {

// Finds the entry with the least sum of differences in blue, green and red. Fourth bytes do not count.
using PaletteSearch = int (*)(const Palette& palette, std::uint32_t color);
// Of equally near entries, the one with the lowest index, or the highest.
int FindFirstNearest(const Palette& palette, std::uint32_t color);
int FindLastNearest(const Palette& palette, std::uint32_t color);

// A palette that remembers its searches. Colours that agree in the top five bits of each channel share a
// key, and with it one index: that of an entry with the key, or else the one found for the first of them
// that was looked up.
//
// Several threads may look colours up at once; everything else needs the map to itself.
class InverseMap {
public:
    InverseMap() { BuildInverseMap(); }

    // Lookups need BuildInverseMap afterwards.
    void SetPalette(const Palette& entries) { FPalette = entries; }
    [[gnu::always_inline]] const Palette& GetPalette() const { return FPalette; }
    // Forgets all lookups. Of entries that share a key, the last one gets it.
    void BuildInverseMap();

    [[gnu::always_inline]] std::uint8_t NearestColorIndex(std::uint32_t color,
                                                          PaletteSearch search = FindLastNearest) const {
        const int known = FInverseMap[KeyOf(color)].load(std::memory_order_relaxed);
        if (known != Unknown) [[likely]]
            return known;
        return Learn(color, search);
    }

private:
    static constexpr std::int16_t Unknown = -1;

    [[gnu::always_inline]] static unsigned KeyOf(std::uint32_t color) {
        return (color >> 9 & 0x7C00) | (color >> 6 & 0x03E0) | (color >> 3 & 0x001F);
    }
    int Learn(std::uint32_t color, PaletteSearch search) const;

    Palette FPalette{};
    mutable std::array<std::atomic<std::int16_t>, 1 << 15> FInverseMap;
};

}  // namespace framclip
