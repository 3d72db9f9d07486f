#include "engine/palette/ColorQuantization.h"

#include <cstdlib>
#include <limits>

namespace framclip {

void TOctreePalette::BuildInverseMap() {
    for (auto& cell : FInverseMap)
        cell.store(Unknown, std::memory_order_relaxed);
    for (std::int16_t index = 0; index < std::ssize(FPalette); ++index)
        FInverseMap[KeyOf(FPalette[index])].store(index, std::memory_order_relaxed);
}

int TOctreePalette::Search(std::uint32_t color) const {
    int nearest = 0;
    int least = std::numeric_limits<int>::max();
    for (int index = 0; index < std::ssize(FPalette); ++index) {
        int distance = 0;
        for (const int shift : {0, 8, 16})
            distance += std::abs(int(color >> shift & 0xFF) - int(FPalette[index] >> shift & 0xFF));
        if (distance <= least) {
            least = distance;
            nearest = index;
        }
    }
    FInverseMap[KeyOf(color)].store(nearest, std::memory_order_relaxed);
    return nearest;
}

}  // namespace framclip
