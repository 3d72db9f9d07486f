// Enumerators over a list that is taken when they are made, and again at every Reset.
#pragma once

#include <functional>
#include <vector>

#include "platform/dshow/MediaType.h"

namespace framclip {

// Each keeps `owner` alive, so that `list` may refer to it.
HRESULT EnumeratePins(IUnknown* owner, std::function<std::vector<IPin*>()> list, IEnumPins** out);
HRESULT EnumerateMediaTypes(IUnknown* owner, std::function<std::vector<MediaType>()> list,
                            IEnumMediaTypes** out);

}  // namespace framclip
