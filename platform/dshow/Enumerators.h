// Enumerators over a list that is taken when they are made, and again at every Reset. Clone goes on from the
// same place in the same list.
#pragma once

#include <functional>
#include <vector>

#include "platform/dshow/MediaType.h"

namespace framclip {

// Changes whenever the owner says that its list has changed; a list that changes otherwise (the output's with
// the settings) is handed out as it was taken.
using ListVersion = std::function<long()>;

// Each keeps `owner` alive, so that `list` and `version` may refer to it. Once `version` has changed since
// the list was taken, Next, Skip and Clone answer VFW_E_ENUM_OUT_OF_SYNC until Reset. A pin's list of
// types can change; a filter's pins do not.
HRESULT EnumeratePins(IUnknown* owner, std::function<std::vector<IPin*>()> list, IEnumPins** out);
HRESULT EnumerateMediaTypes(IUnknown* owner, std::function<std::vector<MediaType>()> list,
                            ListVersion version, IEnumMediaTypes** out);

}  // namespace framclip
