#pragma once

#include "filter/FilterState.h"
#include "platform/dshow/TransformFilter.h"

namespace framclip {

// How the filter gets along with its graph, the other filters in it and the host. Whatever fails here
// fails silently: a graph need not have a filter cache, nor a machine the companions.
class Surroundings {
public:
    Surroundings(TBCTransformFilter& filter, SharedState& state) : FFilter(filter), FState(state) {}

    // On joining a graph: leaves a spare instance in its cache, which the graph builder tries first.
    void Autoload();

    // Connecting the input. Only the first and the last ask the graph, and they are called without the
    // filter lock; a type change on a connection that stands asks it nothing.

    // Before a connection of the input: what of the graph its check needs.
    void LookAround();
    // With the filter lock held. Beside a second instance, for a DVD that is not to be handled, and when
    // nothing is to be cropped.
    bool ShouldRefuseConnection();
    // Once a new connection of the input is made: loads the companions, and renders the output in the hosts
    // that need it.
    void InputConnected();
    // On leaving a graph: lets go of the companions made for it.
    void Left();

private:
    void LoadCompanion(std::span<const CLSID> classes, ComPtr<IBaseFilter>& loaded);

    TBCTransformFilter& FFilter;
    SharedState& FState;
    bool FNewConnection = false;
    // What LookAround saw of an unconnected input's graph.
    bool FSecondInstance = false;
    bool FDVDSource = false;
    // Those that were made here for the cache.
    ComPtr<IBaseFilter> FFFDShowFilter, FVobSubFilter;
};

}  // namespace framclip
