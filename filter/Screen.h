// What the geometry needs to know about the user's screen.
#pragma once

#include "engine/base/Geometry.h"

namespace framclip {

Size ScreenDotsPerInch();

// The monitor nearest to the calling thread's focus window; the primary one when it has none.
Size FocusedMonitorSize();

}  // namespace framclip
