#pragma once

#include <memory>

#include "filter/FilterState.h"
#include "platform/dshow/TransformFilter.h"

namespace framclip {

// The part of the filter that answers IFramclipper. It shares the filter's identity and lifetime.
std::unique_ptr<TBCUnknown> MakeSettingsInterface(TBCTransformFilter& filter, SharedState& state);

}  // namespace framclip
