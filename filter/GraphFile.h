#pragma once

#include <string>

#include "platform/dshow/Com.h"

namespace framclip {

// Writes a DirectShow graph file. A file of that name is replaced only by one that is complete.
HRESULT SaveGraphToFile(IGraphBuilder& graph, const std::wstring& fileName);

}  // namespace framclip
