#pragma once

#include <memory>

#include "filter/FilterState.h"
#include "platform/dshow/Unknown.h"

namespace framclip {

class TFramclipper;

// The part of the filter that answers IFramclipper. It shares the filter's identity and lifetime.
std::unique_ptr<TBCUnknown> MakeSettingsInterface(TFramclipper& filter, SharedState& state);

}  // namespace framclip
