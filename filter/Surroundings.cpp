/*
 * Looks after the filter's place in its graph: leaves a spare instance in the graph's cache,
 * decides whether an input connection is refused, and loads companion filters once one is made.
 * LookAround asks the graph and keeps two flags; ShouldRefuseConnection uses them and notes
 * whether the connection is new; InputConnected acts on that note once. The calls therefore have
 * to come in this order.
 */
#include "filter/Surroundings.h"

#include <algorithm>
#include <utility>

#include "filter/Companions.h"
#include "filter/IFramclipper.h"
#include "platform/dshow/ClassFactory.h"
#include "platform/dshow/FilterList.h"

namespace framclip {
namespace {

int CountOf(REFCLSID classId, std::span<const ListedFilter> filters) {
    return std::ranges::count(filters, classId, &ListedFilter::ClassId);
}

bool IsFilterCached(IGraphConfig& graph, REFCLSID classId) {
    return CountOf(classId, FiltersInCache(graph)) > 0;
}

// Whether a new filter of this class went into the cache, which takes one of a class and no more.
bool AddToCache(IGraphConfig* graph, REFCLSID classId, ComPtr<IBaseFilter>& filter) {
    // The tests stop at the first failure, so no filter is created when the graph has no cache or
    // already holds this class.
    return graph && !IsFilterCached(*graph, classId) && SUCCEEDED(CreateInProcess(classId, filter)) &&
           graph->AddFilterToCache(filter.Get()) == S_OK;
}

// The file name of the host's executable, in lower case.
std::wstring GetProcessName() {
    std::wstring name = ModuleFileName(nullptr);
    // Without a separator, find_last_of gives npos, and adding 1 wraps to 0, so the name stays
    // whole. "C:\Apps\Host.EXE" ends up as "host.exe".
    name.erase(0, name.find_last_of(L"\\:") + 1);
    CharLowerBuffW(name.data(), name.size());
    return name;
}

bool HostNeedsRendering() {
    const std::wstring host = GetProcessName();
    return host == L"wmplayer.exe" || host == L"ehshell.exe";
}

}  // namespace

void Surroundings::Autoload() {
    const FramclipperSettings settings = FState.Lock()->Settings;
    ComPtr<IBaseFilter> spare;
    if (settings.Autoload && settings.Crop != CropType::None)
        AddToCache(Query<IGraphConfig>(FFilter.Graph().Get()).Get(), CLSID_Framclipper, spare);
}

void Surroundings::LookAround() {
    if (FFilter.Input().IsConnected())
        return;
    const auto filters = FiltersIn(FFilter.Graph().Get());
    FDVDSource = CountOf(CLSID_DVDNavigator, filters) > 0;
    // More than one, because the filter itself is in the list.
    FSecondInstance = CountOf(CLSID_Framclipper, filters) > 1;
}

bool Surroundings::ShouldRefuseConnection() {
    FNewConnection = !FFilter.Input().IsConnected();
    if (FNewConnection) {
        FState.Lock()->DVDSource = FDVDSource;
        if (FSecondInstance)
            return true;
    }
    const auto state = FState.Lock();
    return (state->DVDSource && !state->Settings.HandleDVD) || state->Settings.Crop == CropType::None;
}

void Surroundings::InputConnected() {
    // Clears the note while reading it, so a type change on a standing connection loads and
    // renders nothing.
    if (!std::exchange(FNewConnection, false))
        return;
    const FramclipperSettings settings = FState.Lock()->Settings;
    if (settings.LoadFFDShow)
        LoadCompanion(FFDShowClasses, FFFDShowFilter);
    if (settings.LoadVobSub)
        LoadCompanion(VobSubClasses, FVobSubFilter);
    if (settings.ForceCompatibility && !FFilter.Output().IsConnected() && HostNeedsRendering()) {
        if (const auto builder = Query<IGraphBuilder>(FFilter.Graph().Get()))
            builder->Render(&FFilter.Output());
    }
}

void Surroundings::Left() {
    FFFDShowFilter.Reset();
    FVobSubFilter.Reset();
}

void Surroundings::LoadCompanion(std::span<const CLSID> classes, ComPtr<IBaseFilter>& loaded) {
    loaded.Reset();
    const auto graph = FFilter.Graph();
    // A companion of one of these classes that is already in the graph is enough.
    if (std::ranges::any_of(FiltersIn(graph.Get()), [&](auto& listed) { return listed.IsOneOf(classes); }))
        return;
    const auto config = Query<IGraphConfig>(graph.Get());
    // Success implies that `config` is not null, for AddToCache tests it first.
    if (AddToCache(config.Get(), classes.front(), loaded))
        config->SetFilterFlags(loaded.Get(), AM_FILTER_FLAGS_REMOVABLE);
}

}  // namespace framclip
