// The filter between the test's source and a sink that takes a new type only through the graph, and the
// means to run threads against it.
#pragma once

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/windows/TestGraph.h"
#include "tests/support/windows/Watchdog.h"

namespace framclip::test {

// The filter, stopped, between the test's source and a firm sink, cropping to the custom ratio.
class FirmGraph {
public:
    // `graph` takes the place of the system's.
    explicit FirmGraph(IUnknown* graph = nullptr) : Graph(graph) {
        Graph.Graph->AddFilter(Sink.Get(), L"Firm sink");
        Require(Graph.ConnectInput(VideoType(Pal)), "Connecting the input");
        Require(Graph.Graph->ConnectDirect(Graph.Output.Get(), &Sink->ThePin, nullptr),
                "Connecting the output");
        Graph.Settings->SetCropType(1);
    }
    ~FirmGraph() { Graph.Graph->RemoveFilter(Sink.Get()); }

    // Whether the output and the sink are connected to each other, as both of them see it.
    bool Joined() { return Graph.Output.Get() == Sink->ThePin.Peer().Get() && OutputPeer() == &Sink->ThePin; }
    IPin* OutputPeer() { return PeerOf(Graph.Output.Get()); }
    MediaType OutputType() {
        MediaType type;
        Graph.Output->ConnectionMediaType(&type);
        return type;
    }
    // Whether the output has the type that the settings give it now: reconnecting changes nothing.
    bool FollowsTheSettings() {
        const MediaType type = OutputType();
        return Graph.Settings->ReconnectOutput() == S_OK && SameMediaType(OutputType(), type);
    }

    // Plays one frame, and returns what arrives.
    TestFrame Play(const TestFrame& sent) {
        Sink->ThePin.Frames.clear();
        Require(Graph.Control->Run(), "Running");
        Require(Graph.Source.Push(sent), "Pushing a frame");
        Graph.Control->Stop();
        if (Sink->ThePin.Frames.size() != 1)
            throw std::runtime_error("The frame did not arrive");
        return std::move(Sink->ThePin.Frames.back());
    }

    static constexpr FrameLayout Pal{FormatCode::YV12, 720, 576, true};
    TestGraph Graph;
    const ComPtr<OnePinFilter<FirmSinkPin>> Sink = Make<OnePinFilter<FirmSinkPin>>();
};

// Runs each action on a thread of its own, and fails the test and ends the program when they are not all
// done after `seconds`.
inline void RunWithin(int seconds, const std::vector<std::function<void()>>& actions) {
    const Watchdog watchdog(seconds);
    std::vector<std::thread> threads;
    for (const auto& action : actions)
        threads.emplace_back([&] {
            const ComApartment apartment;
            action();
        });
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace framclip::test
