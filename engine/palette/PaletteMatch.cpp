#include "engine/palette/PaletteMatch.h"

#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

// A hash table of indices, so sparse that a lookup seldom takes a second probe. An empty slot holds 0,
// which is the answer both for entry 0 and for a stranger; so entry 0 needs no slot.
class IndexTable {
public:
    explicit IndexTable(const Palette& palette) : FPalette(palette) {
        for (unsigned index = 1; index < palette.size(); ++index) {
            std::uint8_t& slot = FSlots[SlotOf(palette[index])];
            if (slot == 0 && palette[index] != palette[0])
                slot = index;
        }
    }

    std::uint8_t IndexOf(Pixel32 color) const { return FSlots[SlotOf(color)]; }

private:
    static constexpr int SlotBits = 13;

    // The colour's slot, or the empty one that it would take.
    unsigned SlotOf(Pixel32 color) const {
        constexpr std::uint32_t GoldenRatio = 0x9E3779B1;
        unsigned slot = color * GoldenRatio >> (32 - SlotBits);
        while (FPalette[FSlots[slot]] != color && FSlots[slot] != 0)
            slot = (slot + 1) % FSlots.size();
        return slot;
    }

    const Palette& FPalette;
    std::array<std::uint8_t, 1 << SlotBits> FSlots{};
};

}  // namespace

void RGB32ToRGB8(ConstFrameView source, FrameView target, const Palette& palette) {
    const IndexTable table(palette);
    for (int y = 0; y < source.Height; ++y) {
        const std::uint8_t* const from = source.Pixels.Row(y);
        std::uint8_t* const to = target.Pixels.Row(y);
        for (int x = 0; x < source.Width; ++x)
            to[x] = table.IndexOf(Rgb32::Load(from + 4 * x));
    }
}

}  // namespace framclip
