#include "platform/dshow/FilterList.h"

#include <algorithm>

namespace framclip {
namespace {

template <class Owner, class Enumerate>
std::vector<ListedFilter> List(Owner* owner, Enumerate enumerate) {
    std::vector<ListedFilter> filters;
    ComPtr<IEnumFilters> enumerator;
    if (!owner || FAILED((owner->*enumerate)(enumerator.GetAddressOf())))
        return filters;
    for (ListedFilter next; enumerator->Next(1, next.Filter.ReleaseAndGetAddressOf(), nullptr) == S_OK;) {
        if (SUCCEEDED(next.Filter->GetClassID(&next.ClassId)))
            filters.push_back(next);
    }
    return filters;
}

}  // namespace

bool ListedFilter::IsOneOf(std::span<const CLSID> classes) const {
    return std::ranges::find(classes, ClassId) != classes.end();
}

std::vector<ListedFilter> FiltersIn(IFilterGraph* graph) {
    return List(graph, &IFilterGraph::EnumFilters);
}

std::vector<ListedFilter> FiltersInCache(IGraphConfig& graph) {
    return List(&graph, &IGraphConfig::EnumCacheFilter);
}

}  // namespace framclip
