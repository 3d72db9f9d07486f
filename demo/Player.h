// The least that a player does. It never asks for the filter: the graph builder brings it in by its merit.
#pragma once

#include <string>

#include "engine/base/Frame.h"
#include "engine/base/FunctionRef.h"
#include "platform/dshow/Com.h"

namespace framclip::demo {

// Needs COM on its thread. Whatever fails throws.
class Player {
public:
    // Builds the graph and leaves it stopped.
    explicit Player(const std::wstring& clip);
    ~Player();

    // Returns when the renderer has the frame at the current position.
    void Pause();
    // Returns EC_COMPLETE, EC_USERABORT when the window was closed, or EC_ERRORABORT.
    long PlayToEnd(long timeoutMilliseconds = INFINITE);

    // A renderer draws a while after it has its frame. This shows `satisfied` what the screen has in the
    // video window, again and again until it says true. False when it never does.
    bool WatchWindow(FunctionRef<bool(const FrameView&)> satisfied) const;

    IGraphBuilder& Graph() const { return *FGraph.Get(); }

private:
    ComPtr<IGraphBuilder> FGraph;
    ComPtr<IMediaControl> FControl;
    std::wstring FCaption;
};

}  // namespace framclip::demo
