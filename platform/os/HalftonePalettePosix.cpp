#include <array>

#include "platform/os/HalftonePalette.h"

namespace framclip {

// There is no system palette here; a 6 × 6 × 6 colour cube and 40 greys serve the same purpose.
std::span<const std::uint32_t> SystemHalftoneColors() {
    static constexpr auto Colors = [] {
        std::array<std::uint32_t, 256> colors{};
        for (std::uint32_t i = 0; i < 216; ++i)
            colors[i] = 51 * (i / 36 << 16 | i / 6 % 6 << 8 | i % 6);
        for (std::uint32_t i = 0; i < 40; ++i)
            colors[216 + i] = 0x010101 * (6 * i + 10);
        return colors;
    }();
    return Colors;
}

}  // namespace framclip
