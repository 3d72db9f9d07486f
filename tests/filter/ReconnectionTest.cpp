// New types for a connection that stands: from a new crop while stopped, which the graph may carry out at
// once or later on a thread of its own, and from a decoder whose frames change size.
#include <future>

#include "tests/filter/FirmGraph.h"
#include "tests/filter/StandIns.h"
#include "tests/support/windows/DeferringGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using Events = std::vector<std::pair<long, LONG_PTR>>;

// The system's graph reconnects before it returns; the other one later, as the documentation has it.
enum class GraphKind { System, Deferring };

std::string Name(const testing::TestParamInfo<GraphKind>& info) {
    return info.param == GraphKind::System ? "SystemGraph" : "DeferringGraph";
}

// 720 × 576 cut to 1:1 on square pixels.
constexpr Size Square{576, 576};

class ThroughTheGraph : public ModuleTest, public testing::WithParamInterface<GraphKind> {
protected:
    ComPtr<DeferringGraph> Deferring =
        GetParam() == GraphKind::Deferring ? Make<DeferringGraph>(50) : ComPtr<DeferringGraph>();
    FirmGraph Firm{Deferring.Get() ? static_cast<IFilterGraph2*>(Deferring.Get()) : nullptr};
    const TestFrame Sent = TestFrame::Noise(FirmGraph::Pal);

    bool Deferred() const { return Deferring.Get() != nullptr; }
    // What the graph answered to the reconnections that it has carried out.
    std::vector<HRESULT> Settle() { return Deferred() ? Deferring->Settle() : std::vector<HRESULT>{}; }
    Size Shown() { return LayoutOf(Firm.OutputType()).Extent(); }

    TestFrame Play() { return Firm.Play(Sent); }
    void ApplySquare() {
        Firm.Graph.Events();
        ASSERT_EQ(Firm.Graph.Settings->SetCropAspectRatio(1, 1), S_OK);
    }
};

// The size is told once, when it is in force: not when the graph has only been asked.
TEST_P(ThroughTheGraph, AppliesANewCropWhileStopped) {
    const Size before = Shown();
    ApplySquare();
    ASSERT_EQ(Firm.Graph.Settings->ReconnectOutput(), S_OK);
    if (Deferred()) {
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Firm.Graph.Events(), Events{});
    }
    EXPECT_EQ(Settle(), (Deferred() ? std::vector<HRESULT>{S_OK} : std::vector<HRESULT>{}));

    ASSERT_TRUE(Firm.Joined());
    EXPECT_EQ(Shown(), Square);
    EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, MAKELONG(576, 576)}}));
    const TestFrame arrived = Play();
    EXPECT_EQ(arrived.Layout().Extent(), Square);
    EXPECT_TRUE(ShowsPartOf(arrived.View(), Sent.View(), 72, 0));
    EXPECT_TRUE(Firm.FollowsTheSettings());
}

// Downstream agrees, and then turns the graph's connection down. The player hears of it when it happens,
// with the reason, and the output goes on as it was.
TEST_P(ThroughTheGraph, ReportsAFailureWhenItComesAndPutsTheOutputBack) {
    Firm.Graph.Settings->SetPreferredOutputType(0);  // Exact match then holds the output to its format.
    const MediaType before = Firm.OutputType();
    const TestFrame old = Play();
    FirmSinkPin& sink = Firm.Sink->ThePin;
    sink.Disconnected = [&] {
        sink.Accepts = [&](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Extent() != Square; };
    };
    ApplySquare();
    EXPECT_EQ(Firm.Graph.Settings->ReconnectOutput(), Deferred() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(Settle(),
              (Deferred() ? std::vector<HRESULT>{VFW_E_TYPE_NOT_ACCEPTED} : std::vector<HRESULT>{}));

    EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED}}));
    ASSERT_TRUE(Firm.Joined());
    EXPECT_TRUE(SameMediaType(Firm.OutputType(), before));
    const MediaType lower = VideoType({FormatCode::RGB32, 720, 576, false});
    EXPECT_EQ(Firm.Graph.Output->QueryAccept(&lower), S_FALSE);
    const TestFrame arrived = Play();
    EXPECT_EQ(arrived.Layout(), old.Layout());
    EXPECT_TRUE(std::ranges::equal(arrived.Bytes(), old.Bytes()));
}

// The output that the filter puts back steers a subtitle filter upstream as it did when that type came into
// force, not as the crop that failed would have.
TEST_P(ThroughTheGraph, SteersTheSubtitlesOfTheTypeThatItPutsBack) {
    TestGraph& graph = Firm.Graph;
    const auto ffdshow = Make<Neighbour>(FFDShowCLSID);
    graph.Graph->AddFilter(ffdshow.Get(), nullptr);
    // The filter comes after it, as it does when the companion is upstream.
    graph.Graph->RemoveFilter(graph.Filter.Get());
    graph.Graph->AddFilter(graph.Filter.Get(), L"Filter");
    graph.Settings->SetCropAspectRatio(9, 5);
    Require(graph.ConnectInput(VideoType(FirmGraph::Pal)), "Connecting the input");
    ffdshow->Calls();
    Require(graph.Graph->ConnectDirect(graph.Output.Get(), &Firm.Sink->ThePin, nullptr), "Connecting");
    const std::string wide = ffdshow->Calls();
    ASSERT_NE(wide, "");
    const auto steering = [&](Size ratio) {
        graph.Settings->SetCropAspectRatio(ratio.Width, ratio.Height);
        graph.Settings->ReconnectOutput();
        Settle();
        return ffdshow->Calls();
    };

    FirmSinkPin& sink = Firm.Sink->ThePin;
    sink.Disconnected = [&] {
        sink.Disconnected = {};
        sink.Accepts = [&](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Extent() != Square; };
    };
    graph.Events();
    EXPECT_EQ(steering({1, 1}), wide);
    EXPECT_EQ(graph.Events(), (Events{{EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED}}));

    sink.Accepts = {};
    EXPECT_NE(steering({1, 1}), wide) << "The square crop steers otherwise";
    EXPECT_EQ(Shown(), Square);
}

// While the graph fails, the player takes the output out of it: the filter leaves it so.
TEST_P(ThroughTheGraph, LeavesADisconnectionThatThePlayerMadeMeanwhile) {
    FirmSinkPin& sink = Firm.Sink->ThePin;
    sink.Disconnected = [&] {
        sink.Disconnected = {};
        sink.Accepts = [](const AM_MEDIA_TYPE&) { return false; };
        Firm.Graph.Graph->Disconnect(Firm.Graph.Output.Get());
    };
    ApplySquare();
    Firm.Graph.Settings->ReconnectOutput();
    Settle();
    EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED}}));
    EXPECT_EQ(Firm.OutputPeer(), nullptr);
    EXPECT_EQ(sink.Peer().Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, ThroughTheGraph, testing::Values(GraphKind::System, GraphKind::Deferring), Name);

// A graph without ReconnectEx connects the pins anew with a type that they agree on, later.
TEST(ThroughAnOlderGraph, AppliesANewCropWhileStopped) {
    const PrivateUser user;
    const auto deferring = Make<DeferringGraph>(50, false);
    FirmGraph firm(static_cast<IFilterGraph2*>(deferring.Get()));
    firm.Graph.Events();
    ASSERT_EQ(firm.Graph.Settings->SetCropAspectRatio(1, 1), S_OK);
    ASSERT_EQ(firm.Graph.Settings->ReconnectOutput(), S_OK);
    EXPECT_EQ(deferring->Settle(), std::vector<HRESULT>{S_OK});
    ASSERT_TRUE(firm.Joined());
    EXPECT_EQ(LayoutOf(firm.OutputType()).Extent(), Square);
    EXPECT_EQ(firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, MAKELONG(576, 576)}}));
}

// A decoder's frames change size, and the renderer declines the new one: the decoder learns it with a
// failure, and the frames of the old size go on as before.
TEST(DeclinedChange, LeavesTheStreamPlayingInTheOldSize) {
    struct Case {
        FrameLayout From;
        Size To;
    };
    const Case cases[] = {
        {{YUY2, 352, 288, true}, {720, 576}},
        {{YV12, 720, 576, true}, {352, 288}},
        {{RGB32, 1280, 720, false}, {1920, 1080}},
        {{UYVY, 1920, 1080, true}, {640, 480}},
    };
    const PrivateUser user;
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(std::string(Describe(from.Format).Name) + " to " + std::to_string(to.Width));
        TestGraph graph;
        const TestFrame sent = TestFrame::Noise(from);
        graph.Start(VideoType(from));
        const TestFrame before = graph.Process(sent);
        graph.Events();
        graph.Sink.Accepts = [&](const AM_MEDIA_TYPE& type) {
            return LayoutOf(type).Extent() == before.Layout().Extent();
        };

        const HRESULT answer =
            graph.Source.Reconnect(VideoType({from.Format, to.Width, to.Height, from.TopDown}));
        EXPECT_TRUE(FAILED(answer)) << answer;
        MediaType input;
        ASSERT_EQ(graph.Input->ConnectionMediaType(&input), S_OK);
        EXPECT_EQ(LayoutOf(input), from);
        for (int frame = 0; frame < 2; ++frame) {
            const TestFrame after = graph.Process(sent);
            EXPECT_EQ(after.Layout(), before.Layout());
            EXPECT_TRUE(std::ranges::equal(after.Bytes(), before.Bytes()));
        }
        EXPECT_EQ(graph.Events(), Events{});
    }
}

// Another pin may not take a connected pin from its peer, which would still hold it and deliver to it; the
// peer itself may reconnect it with a new type, and a free pin takes anyone.
TEST(AConnectedPin, TakesNoSecondPeer) {
    const PrivateUser user;
    TestGraph graph;
    const TestFrame small = TestFrame::Noise({YV12, 320, 240, true});
    const TestFrame large = TestFrame::Noise({YV12, 400, 300, true});
    graph.Start(VideoType(small.Layout()));
    const auto otherSource = Make<TestSource>();
    const auto otherSink = Make<TestSink>();

    EXPECT_EQ(graph.Output->Connect(&otherSink->ThePin, nullptr), VFW_E_ALREADY_CONNECTED);
    const MediaType smallType = VideoType(small.Layout());
    EXPECT_EQ(graph.Input->ReceiveConnection(&otherSource->ThePin, &smallType), VFW_E_ALREADY_CONNECTED);
    EXPECT_EQ(PeerOf(graph.Output.Get()), &graph.Sink);
    EXPECT_EQ(PeerOf(graph.Input.Get()), &graph.Source);
    EXPECT_FALSE(otherSink->ThePin.IsConnected());
    EXPECT_EQ(graph.Process(small).Layout().Extent(), (Size{320, 176}));

    ASSERT_EQ(graph.Source.Reconnect(VideoType(large.Layout())), S_OK);
    EXPECT_EQ(graph.Process(large).Layout().Extent(), (Size{400, 224}));

    graph.Control->Stop();
    graph.Graph->Disconnect(graph.Output.Get());
    graph.Graph->Disconnect(&graph.Sink);
    EXPECT_EQ(graph.Output->Connect(&otherSink->ThePin, nullptr), S_OK);
    EXPECT_EQ(PeerOf(graph.Output.Get()), &otherSink->ThePin);
    graph.Output->Disconnect();
    otherSink->ThePin.Disconnect();
}

// A decoder asks whether the filter takes a new size while playing, hears yes, and sends it on its next
// frame. The renderer that agreed takes no second connection, but does take the type on a sample: so the
// frame brings it, in buffers that hold it, and the stream goes on in the new size. A larger frame than the
// one in force goes so only to a renderer that says through IPinConnection that it switches on the
// connection that stands; to another the answer is no, for a renderer that drew the larger frame as the one
// before would overrun.
TEST(ADecodersQuestion, ThatTheRendererAnswersYesHolds) {
    struct Row {
        const char* Name;
        FrameLayout Layout;
        bool SaysItSwitches;  // Through IPinConnection.
        HRESULT Answer;
        Size Shown;
        int Left;  // Columns cut off on either side.
    };
    const Row rows[] = {
        {"smaller", {YV12, 480, 360, true}, false, S_OK, {480, 360}, 0},
        {"larger, beyond the buffers", {YV12, 1920, 1080, true}, true, S_OK, {1440, 1080}, 240},
        {"larger, to a renderer that does not say it switches",
         {YV12, 1920, 1080, true},
         false,
         S_FALSE,
         {},
         0},
    };
    const PrivateUser user;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FirmGraph firm;
        FirmSinkPin& sink = firm.Sink->ThePin;
        if (row.SaysItSwitches)
            sink.SwitchesInPlace = [](const AM_MEDIA_TYPE&) { return true; };
        ASSERT_EQ(firm.Graph.Control->Run(), S_OK);
        ASSERT_EQ(firm.Graph.Source.Push(TestFrame::Noise(FirmGraph::Pal)), S_OK);
        firm.Graph.Events();

        const MediaType next = VideoType(row.Layout);
        EXPECT_EQ(firm.Graph.Input->QueryAccept(&next), row.Answer);
        if (row.Answer != S_OK)
            continue;
        const TestFrame sent = TestFrame::Noise(row.Layout);
        sink.Frames.clear();
        EXPECT_EQ(firm.Graph.Source.Push(sent, next), S_OK);
        EXPECT_EQ(firm.Graph.Source.Push(sent), S_OK);
        ASSERT_EQ(sink.Frames.size(), 2u);
        for (const TestFrame& arrived : sink.Frames) {
            EXPECT_EQ(arrived.Layout().Extent(), row.Shown);
            EXPECT_TRUE(ShowsPartOf(arrived.View(), sent.View(), row.Left, 0));
        }
        EXPECT_EQ(firm.Graph.Events(),
                  (Events{{EC_VIDEO_SIZE_CHANGED, MAKELONG(row.Shown.Width, row.Shown.Height)}}));
        firm.Graph.Control->Stop();
    }
}

// A sample brings a new size while another change holds the output, and is dropped. The other change is
// then declined, and the input goes back to what it had: the next sample brings the dropped size again.
TEST(ADroppedType, TravelsWithALaterSample) {
    const PrivateUser user;
    TestGraph graph;
    const TestFrame small = TestFrame::Noise({YV12, 320, 240, true});
    const TestFrame large = TestFrame::Noise({YV12, 400, 300, true});
    graph.Start(VideoType(small.Layout()));
    graph.Process(small);

    std::promise<void> asked, answer;
    const std::shared_future<void> answered = answer.get_future().share();
    graph.Sink.Accepts = [&](const AM_MEDIA_TYPE& type) {
        if (LayoutOf(type).Width != 480)
            return true;
        asked.set_value();
        answered.wait();
        return false;
    };
    auto declined = std::async(std::launch::async, [&] {
        const ComApartment apartment;
        return graph.Source.Reconnect(VideoType({YV12, 480, 360, true}));
    });
    asked.get_future().wait();
    graph.Sink.Frames.clear();
    EXPECT_EQ(graph.Source.Push(large, VideoType(large.Layout())), S_OK);
    EXPECT_TRUE(graph.Sink.Frames.empty());
    answer.set_value();
    EXPECT_EQ(declined.get(), VFW_E_TYPE_NOT_ACCEPTED);

    const TestFrame arrived = graph.Process(large);
    EXPECT_EQ(arrived.Layout().Extent(), (Size{400, 224}));
    EXPECT_TRUE(ShowsPartOf(arrived.View(), large.View(), 0, 38));
}

}  // namespace
}  // namespace framclip::test
