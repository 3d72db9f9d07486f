#pragma once

#include <memory>

#include "filter/FilterState.h"
#include "platform/dshow/TransformFilter.h"

namespace framclip {

// The part of the filter that answers IPersistStream and IPersist, through which a graph saves and loads
// it. It shares the filter's identity and lifetime.
std::unique_ptr<TBCUnknown> MakePersistStream(TBCTransformFilter& filter, SharedState& state);

}  // namespace framclip
