/*
 * Puts the source, the module's filter and the sink into one graph and drives them from the test's
 * thread. Connect joins the input and then the output, Start also runs the graph, and Process then
 * sends single frames through it. Failed steps there throw, while ConnectInput and ConnectOutput
 * return their results for the test to judge.
 */
#include "tests/support/windows/TestGraph.h"

#include <stdexcept>

namespace framclip::test {

TestGraph::TestGraph(IUnknown* graph)
    : Graph(Query<IGraphBuilder>(graph)),
      Filter(CreateFilter()),
      Settings(Query<IFramclipper>(Filter.Get())) {
    if (!graph)
        Require(CreateInProcess(CLSID_FilterGraph, Graph), "Making a graph");
    Control = Query<IMediaControl>(Graph.Get());
    Graph->AddFilter(FSource.Get(), L"Source");
    Graph->AddFilter(Filter.Get(), FilterName);
    Graph->AddFilter(FSink.Get(), L"Sink");
    Require(Filter->FindPin(L"Input", Input.GetAddressOf()), "Finding the input");
    Require(Filter->FindPin(L"Output", Output.GetAddressOf()), "Finding the output");
}

TestGraph::~TestGraph() {
    Control->Stop();
    for (IBaseFilter* filter : Filters())
        Graph->RemoveFilter(filter);
}

HRESULT TestGraph::ConnectInput(const AM_MEDIA_TYPE& type) {
    return Graph->ConnectDirect(&Source, Input.Get(), &type);
}

HRESULT TestGraph::ConnectOutput(const AM_MEDIA_TYPE* type) {
    return Graph->ConnectDirect(Output.Get(), &Sink, type);
}

void TestGraph::Connect(const AM_MEDIA_TYPE& input, std::optional<FormatCode> format) {
    // The setting counts from 1, so the format with value 0 is stored as 1. It is set before the
    // output connects, to bear on that connection.
    if (format)
        Require(Settings->SetPreferredOutputType(static_cast<int>(*format) + 1), "Choosing the output");
    Require(ConnectInput(input), "Connecting the input");
    Require(ConnectOutput(), "Connecting the output");
}

void TestGraph::Start(const AM_MEDIA_TYPE& input, std::optional<FormatCode> format) {
    Connect(input, format);
    Require(Control->Run(), "Running");
}

TestFrame TestGraph::Process(const TestFrame& frame) {
    // Drops earlier frames, so the count below is of this push alone. The frame must arrive before
    // Push returns, and with Sink.Inspect set none would be stored.
    Sink.Frames.clear();
    Require(Source.Push(frame), "Pushing a frame");
    if (Sink.Frames.size() != 1)
        throw std::runtime_error("The frame did not arrive");
    return std::move(Sink.Frames.back());
}

std::vector<std::pair<long, LONG_PTR>> TestGraph::Events() {
    const auto queue = Query<IMediaEvent>(Graph.Get());
    std::vector<std::pair<long, LONG_PTR>> events;
    long code;
    // A timeout of 0 empties the queue without waiting for more.
    for (LONG_PTR first, second; queue->GetEvent(&code, &first, &second, 0) == S_OK;) {
        if (code == EC_VIDEO_SIZE_CHANGED || code == EC_ERRORABORT || code == EC_QUALITY_CHANGE)
            events.emplace_back(code, first);
        // Events that are left out need their parameters freed too.
        queue->FreeEventParams(code, first, second);
    }
    return events;
}

}  // namespace framclip::test
