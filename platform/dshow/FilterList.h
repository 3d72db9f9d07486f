// Which filters a graph holds. Asking takes the graph's lock, whose holder may be waiting for the streaming
// thread to stop: that thread must never ask.
#pragma once

#include <span>
#include <vector>

#include "platform/dshow/Com.h"

namespace framclip {

struct ListedFilter {
    ComPtr<IBaseFilter> Filter;
    CLSID ClassId;

    bool IsOneOf(std::span<const CLSID> classes) const;
};

// In the graph's own order; as many as it will tell of. None for a null graph.
std::vector<ListedFilter> FiltersIn(IFilterGraph* graph);
std::vector<ListedFilter> FiltersInCache(IGraphConfig& graph);

}  // namespace framclip
