#pragma once

#include <cstdint>
#include <span>

namespace framclip {

// The colours of the system's halftone palette as 0x00RRGGBB: at most 256, and none when the system
// gives no palette. It is asked once per process.
std::span<const std::uint32_t> SystemHalftoneColors();

}  // namespace framclip
