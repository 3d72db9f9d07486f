/*
 * Seeds the map from colour keys to palette indices with the keys of the palette's own entries,
 * and fills other cells one at a time, by a full search when a lookup misses.
 */
#include "engine/palette/InverseMap.h"

#include <cstdlib>

#include "engine/kernels/Pixels.h"
#include "engine/palette/PaletteSearch.h"

namespace framclip {
namespace {

auto DistanceFrom(std::uint32_t color) {
    return [color](std::uint32_t entry) {
        return std::abs(BlueOf(color) - BlueOf(entry)) + std::abs(GreenOf(color) - GreenOf(entry)) +
               std::abs(RedOf(color) - RedOf(entry));
    };
}

}  // namespace

int FindFirstNearest(const Palette& palette, std::uint32_t color) {
    return FindNearest<Ties::ToFirst>(palette, DistanceFrom(color));
}

int FindLastNearest(const Palette& palette, std::uint32_t color) {
    return FindNearest<Ties::ToLast>(palette, DistanceFrom(color));
}

void InverseMap::BuildInverseMap() {
    for (auto& cell : FInverseMap)
        cell.store(Unknown, std::memory_order_relaxed);
    // Entries 0x000000 and 0x070707 both have key 0, so the later one keeps that cell.
    for (std::int16_t index = 0; index < std::ssize(FPalette); ++index)
        FInverseMap[KeyOf(FPalette[index])].store(index, std::memory_order_relaxed);
}

// Two threads may both learn one key. Either answer is a good one.
int InverseMap::Learn(std::uint32_t color, PaletteSearch search) const {
    const int index = search(FPalette, color);
    // Relaxed order is enough, since the cell holds the whole answer and no other data is
    // published through it.
    FInverseMap[KeyOf(color)].store(index, std::memory_order_relaxed);
    return index;
}

}  // namespace framclip
