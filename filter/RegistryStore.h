// The settings in the current user's registry.
#pragma once

#include <windows.h>

#include "filter/core/Settings.h"

namespace framclip {

// The defaults, overlaid with every stored value that is of its type and in its range. Nothing stored
// counts unless the signature over the format preferences is valid.
FramclipperSettings LoadRegistrySettings();

// Stops at the first value that cannot be written, and returns why.
HRESULT SaveRegistrySettings(const FramclipperSettings& settings);

}  // namespace framclip
