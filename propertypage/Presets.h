// The four sets of settings that a button gives.
#pragma once

#include "propertypage/PageSettings.h"

namespace framclip {

enum class Preset { Standard, Fast, Optimal, Compatible };

PageSettings PresetSettings(Preset preset);

}  // namespace framclip
