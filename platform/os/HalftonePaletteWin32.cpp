#include <vector>

#include "platform/os/HalftonePalette.h"
#include "platform/os/Win32Handles.h"

namespace framclip {
namespace {

std::vector<std::uint32_t> ReadHalftoneColors() {
    const ScreenDC screen(GetDC(nullptr));
    if (!screen)
        return {};
    SetStretchBltMode(screen.get(), HALFTONE);
    const GdiObject<HPALETTE> palette(CreateHalftonePalette(screen.get()));
    if (!palette)
        return {};

    PALETTEENTRY entries[256];
    const UINT count = GetPaletteEntries(palette.get(), 0, std::size(entries), entries);
    std::vector<std::uint32_t> colors;
    for (const PALETTEENTRY& entry : std::span(entries, count))
        colors.push_back(entry.peRed << 16 | entry.peGreen << 8 | entry.peBlue);
    return colors;
}

}  // namespace

std::span<const std::uint32_t> SystemHalftoneColors() {
    static const std::vector<std::uint32_t> colors = ReadHalftoneColors();
    return colors;
}

}  // namespace framclip
