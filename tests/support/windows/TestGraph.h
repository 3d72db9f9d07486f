#pragma once

#include <utility>
#include <vector>

#include "tests/support/windows/Module.h"
#include "tests/support/windows/TestFilters.h"

namespace framclip::test {

// The system's filter graph with a source, the module's filter and a sink in it. The filter starts from
// what the registry holds, so a PrivateUser comes first.
class TestGraph {
public:
    // `graph` takes the place of the system's.
    explicit TestGraph(IUnknown* graph = nullptr);
    ~TestGraph();

    HRESULT ConnectInput(const AM_MEDIA_TYPE& type);
    // Without a type, with the first that the filter offers and the sink accepts.
    HRESULT ConnectOutput(const AM_MEDIA_TYPE* type = nullptr);
    // Connects both. `format` is made the preferred output. Throws when a step fails.
    void Connect(const AM_MEDIA_TYPE& input, std::optional<FormatCode> format = {});
    // The same, and runs.
    void Start(const AM_MEDIA_TYPE& input, std::optional<FormatCode> format = {});

    // Pushes a frame and returns what arrives. Throws unless exactly one frame does.
    TestFrame Process(const TestFrame& frame);

    // The codes and first parameters of the filter's events since the last call.
    std::vector<std::pair<long, LONG_PTR>> Events();

    std::array<IBaseFilter*, 3> Filters() const { return {FSink.Get(), Filter.Get(), FSource.Get()}; }

    ComPtr<IGraphBuilder> Graph;
    ComPtr<IMediaControl> Control;
    ComPtr<IBaseFilter> Filter;
    ComPtr<IFramclipper> Settings;
    ComPtr<IPin> Input, Output;

private:
    const ComPtr<TestSource> FSource = Make<TestSource>();
    const ComPtr<TestSink> FSink = Make<TestSink>();

public:
    SourcePin& Source = FSource->ThePin;
    SinkPin& Sink = FSink->ThePin;
};

// The pin that `pin` is connected to, as it says itself; null when none. The peer holds the reference.
inline IPin* PeerOf(IPin* pin) {
    ComPtr<IPin> peer;
    pin->ConnectedTo(peer.GetAddressOf());
    return peer.Get();
}

// The fixture of a test that meets the module.
class ModuleTest : public testing::Test {
    PrivateUser FUser;
};

}  // namespace framclip::test
