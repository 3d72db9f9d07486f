// What becomes of a request made of a graph that reconnects later: carried out, dropped, refused or failed,
// each ends, and a player's own connections stay the player's. And what a thread that owns a window may
// ask of the filter while the graph is at work.
#include <algorithm>
#include <future>

#include "platform/dshow/GraphRequest.h"
#include "platform/dshow/MessageWait.h"
#include "tests/filter/FirmGraph.h"
#include "tests/support/windows/DeferringGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using Events = std::vector<std::pair<long, LONG_PTR>>;
using Handling = DeferringGraph::Handling;

constexpr Size Square{576, 576};  // 720 × 576 cut to 1:1.
constexpr Size Wide{720, 360};    // And to 2:1.

LONG_PTR SizeEvent(Size size) {
    return MAKELONG(size.Width, size.Height);
}

// Runs every row, naming it in what fails: a fatal failure ends its row, and the next one still runs.
template <class Row, std::size_t Count, class Run>
void EveryRow(const Row (&rows)[Count], Run run) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        run(row);
    }
}

// The filter between the test's source and a firm sink, under a graph that reconnects later.
class LaterGraph : public ModuleTest {
protected:
    explicit LaterGraph(bool withReconnectEx = true)
        : Deferring(Make<DeferringGraph>(20, withReconnectEx)),
          Firm(static_cast<IFilterGraph2*>(Deferring.Get())) {
        Firm.Graph.Events();
    }

    // Sets the crop as the page does, and asks for the new output.
    HRESULT Apply(Size ratio) {
        Firm.Graph.Settings->SetCropAspectRatio(ratio.Width, ratio.Height);
        return Firm.Graph.Settings->ReconnectOutput();
    }
    // The next ReconnectOutput, and how long it took in ms.
    std::pair<HRESULT, DWORD> TimedApply(Size ratio) {
        const DWORD start = GetTickCount();
        const HRESULT result = Apply(ratio);
        return {result, GetTickCount() - start};
    }
    // Where a row starts: the output that `ratio` gives, carried out at once, its news taken.
    void StartFrom(Size ratio) {
        Deferring->Handle(Handling::Later);
        Deferring->SetTeardown(0);
        Apply(ratio);
        Deferring->Settle();
        Firm.Graph.Events();
    }
    // Lets the held requests go after `delay` ms, from another thread, while this one waits in the filter.
    std::future<void> ReleaseLater(DWORD delay) {
        return std::async(std::launch::async, [this, delay] {
            SleepMilliseconds(delay);
            Deferring->Hold(false);
        });
    }
    IPin* SinkPin() { return &Firm.Sink->ThePin; }
    Size Shown() { return LayoutOf(Firm.OutputType()).Extent(); }
    bool Apart() { return !Firm.OutputPeer() && !Firm.Sink->ThePin.Peer().Get(); }

    const ComPtr<DeferringGraph> Deferring;
    FirmGraph Firm;
};

using Requests = LaterGraph;

// Whatever the graph does with a request, it ends: the next Apply answers at once, a decoder's change in
// place reaches the renderer, and the player's connections raise no event and are not undone.
TEST_F(Requests, EndWhateverTheGraphDoesWithThem) {
    struct Row {
        const char* Name;
        Handling How;
        bool PlayerPartsThePins;  // Right after Apply.
        bool PlayerRuns;          // While the graph has still to act.
        HRESULT Answer;
        std::vector<HRESULT> Settled;
        Events Told;
    };
    const Row rows[] = {
        {"carried out",
         Handling::Later,
         false,
         false,
         S_OK,
         {S_OK},
         {{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}},
        {"dropped, the pins apart", Handling::Later, true, false, S_OK, {VFW_E_NOT_CONNECTED}, {}},
        {"answered S_FALSE", Handling::NotConnected, false, false, VFW_E_NOT_CONNECTED, {}, {}},
        {"failed in its own Disconnect", Handling::AsItStands, false, true, S_OK, {VFW_E_NOT_STOPPED}, {}},
    };
    const MediaType original = Firm.OutputType();
    const MediaType smaller = VideoType({YV12, 640, 480, true});
    FirmSinkPin& sink = Firm.Sink->ThePin;
    EveryRow(rows, [&](const Row& row) {
        StartFrom({4, 3});
        Deferring->Handle(row.How);
        Deferring->Hold(true);
        EXPECT_EQ(Apply({1, 1}), row.Answer);
        if (row.PlayerPartsThePins) {
            Firm.Graph.Graph->Disconnect(Firm.Graph.Output.Get());
            Firm.Graph.Graph->Disconnect(SinkPin());
        }
        if (row.PlayerRuns)
            Firm.Graph.Control->Run();
        Deferring->Hold(false);
        EXPECT_EQ(Deferring->Settle(), row.Settled);
        Firm.Graph.Control->Stop();
        EXPECT_EQ(Firm.Graph.Events(), row.Told);

        Deferring->Handle(Handling::Later);
        const auto [answer, took] = TimedApply({2, 1});
        EXPECT_EQ(answer, S_OK);
        EXPECT_LT(took, 1000u);
        Deferring->Settle();
        if (row.PlayerPartsThePins) {
            EXPECT_EQ(Firm.Graph.Events(), Events{});
        } else {
            EXPECT_EQ(Shown(), Wide);
            EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Wide)}}));
        }

        // The player takes the pins apart and fails to connect them: so they stay.
        Firm.Graph.Graph->Disconnect(Firm.Graph.Output.Get());
        Firm.Graph.Graph->Disconnect(SinkPin());
        sink.Accepts = [](const AM_MEDIA_TYPE&) { return false; };
        EXPECT_TRUE(FAILED(Firm.Graph.Graph->ConnectDirect(Firm.Graph.Output.Get(), SinkPin(), &original)));
        EXPECT_TRUE(Apart());
        sink.Accepts = {};
        ASSERT_EQ(Firm.Graph.Graph->ConnectDirect(Firm.Graph.Output.Get(), SinkPin(), nullptr), S_OK);
        EXPECT_EQ(Firm.Graph.Events(), Events{});

        // A decoder's change while stopped reaches the sink, which takes none on a connection that stands.
        EXPECT_EQ(Firm.Graph.Source.Reconnect(smaller), VFW_E_ALREADY_CONNECTED);
        EXPECT_EQ(Firm.Graph.Events(), Events{});
    });
}

// A request ends only on what the pins show, and at the latest once its patience is over: a graph that
// takes one and never acts holds the next Apply no longer than that, and nothing of it is left after. A
// renderer slow to let go, parted before or after the output, is no sign of a dropped request: the new
// crop that comes during its teardown follows the graph's connection, whose size is told.
TEST_F(Requests, EndOnlyOnWhatThePinsShow) {
    struct Row {
        const char* Name;
        Handling How;
        DWORD SecondAfter;  // In ms, into the renderer's teardown.
        std::vector<HRESULT> Settled;
        Events Told;
    };
    const Events both{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}, {EC_VIDEO_SIZE_CHANGED, SizeEvent(Wide)}};
    const Row rows[] = {
        {"forgotten, the pins joined",
         Handling::Forgotten,
         0,
         {S_OK},
         {{EC_VIDEO_SIZE_CHANGED, SizeEvent(Wide)}}},
        {"the renderer parted first, early", Handling::PeerFirst, 50, {S_OK, S_OK}, both},
        {"the renderer parted first, late", Handling::PeerFirst, 550, {S_OK, S_OK}, both},
        {"the output parted first, early", Handling::PinFirst, 50, {S_OK, S_OK}, both},
        {"the output parted first, late", Handling::PinFirst, 550, {S_OK, S_OK}, both},
    };
    constexpr DWORD Teardown = 700;  // In ms: longer than a guess at the graph's step would allow.
    const Watchdog watchdog(120);
    const MediaType smaller = VideoType({YV12, 640, 480, true});
    FirmSinkPin& sink = Firm.Sink->ThePin;
    EveryRow(rows, [&](const Row& row) {
        StartFrom({4, 3});

        const bool slow = row.How != Handling::Forgotten;
        Deferring->SetTeardown(slow ? Teardown : 0);
        Deferring->Handle(row.How);
        ASSERT_EQ(Apply({1, 1}), S_OK);
        if (slow) {
            Deferring->WaitForTeardown();
            SleepMilliseconds(row.SecondAfter);
        } else {
            // While the request may still come, a decoder's change is refused, and its question answered so.
            EXPECT_EQ(Firm.Graph.Input->QueryAccept(&smaller), S_FALSE);
            EXPECT_EQ(Firm.Graph.Source.Reconnect(smaller), VFW_E_WRONG_STATE);
            Deferring->Handle(Handling::Later);
        }
        const auto [answer, took] = TimedApply({2, 1});
        EXPECT_EQ(answer, S_OK);
        EXPECT_LT(took, 4000u) << "Well before a window shows as not responding";
        EXPECT_EQ(Deferring->Settle(), row.Settled);
        ASSERT_TRUE(Firm.Joined());
        EXPECT_EQ(Shown(), Wide);
        EXPECT_EQ(sink.Taken.back(), Wide);
        EXPECT_EQ(Firm.Graph.Events(), row.Told);

        // Nothing of the request is left.
        Deferring->Handle(Handling::Later);
        Deferring->SetTeardown(0);
        const auto [again, tookAgain] = TimedApply({1, 1});
        EXPECT_EQ(again, S_OK);
        EXPECT_LT(tookAgain, 1000u);
        Deferring->Settle();
        EXPECT_EQ(Shown(), Square);
        EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}));
        EXPECT_EQ(Firm.Graph.Input->QueryAccept(&smaller), S_OK);
        EXPECT_EQ(Firm.Graph.Source.Reconnect(smaller), VFW_E_ALREADY_CONNECTED) << "It reaches the sink";
        const TestFrame sent = TestFrame::Noise(FirmGraph::Pal);
        EXPECT_TRUE(ShowsPartOf(Firm.Play(sent).View(), sent.View(), 72, 0));
    });
}

// A graph step that outlasts the patience: the second Apply cannot tell whether the graph will give its crop
// or the first one, so it does not answer S_OK; whatever the graph then connects is joined and played with
// its own crop, and the settings that the second Apply kept take effect at the next call, at once. With the
// renderer parted first the output finds it gone.
TEST_F(Requests, ThatAGraphStepOutlastsLeaveTheSecondCropForLater) {
    struct Row {
        const char* Name;
        Handling How;
        Size Second;  // The ratio that the second Apply asks for.
        HRESULT Answer;
        Events Told;  // Once the graph is done.
    };
    const Row rows[] = {
        {"the output parted first",
         Handling::PinFirst,
         {2, 1},
         VFW_E_WRONG_STATE,
         {{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}},
        {"the renderer parted first", Handling::PeerFirst, {2, 1}, VFW_E_NOT_CONNECTED, {}},
        {"the renderer parted first, the crop in force asked again",
         Handling::PeerFirst,
         {4, 3},
         VFW_E_NOT_CONNECTED,
         {}},
    };
    constexpr DWORD Teardown = GraphRequest::Patience + 500;  // In ms.
    const Watchdog watchdog(120);
    EveryRow(rows, [&](const Row& row) {
        StartFrom({4, 3});
        const Size second = row.Second.Width == 4 ? Shown() : Wide;

        Deferring->Handle(row.How);
        Deferring->SetTeardown(Teardown);
        ASSERT_EQ(Apply({1, 1}), S_OK);
        Deferring->WaitForTeardown();
        SleepMilliseconds(50);
        const auto [answer, took] = TimedApply(row.Second);
        EXPECT_EQ(answer, row.Answer);
        EXPECT_LT(took, GraphRequest::Patience + 500);
        EXPECT_EQ(Deferring->Settle(), std::vector<HRESULT>{S_OK});
        ASSERT_TRUE(Firm.Joined());
        EXPECT_EQ(Shown(), Square);
        EXPECT_EQ(Firm.Graph.Events(), row.Told);
        const TestFrame sent = TestFrame::Noise(FirmGraph::Pal);
        EXPECT_TRUE(ShowsPartOf(Firm.Play(sent).View(), sent.View(), 72, 0));

        Deferring->Handle(Handling::Later);
        Deferring->SetTeardown(0);
        const DWORD start = GetTickCount();
        EXPECT_EQ(Firm.Graph.Settings->ReconnectOutput(), S_OK);
        EXPECT_LT(GetTickCount() - start, 1000u);
        Deferring->Settle();
        EXPECT_EQ(Shown(), second);
        EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(second)}}));
    });
}

// The graph starts on a request only once its patience is over, and the next Apply's request waits behind it.
// The first one's late connection is the graph's too, and the second stands: the size told is the one that
// the graph's last connection gives, and a refusal of that one is reported and the connection put back.
TEST_F(Requests, ThatComeLateLeaveTheNextOneStanding) {
    struct Row {
        const char* Name;
        bool SecondTaken;
    };
    const Row rows[] = {{"the second taken", true}, {"the second refused", false}};
    const Watchdog watchdog(120);
    FirmSinkPin& sink = Firm.Sink->ThePin;
    EveryRow(rows, [&](const Row& row) {
        StartFrom({4, 3});
        if (!row.SecondTaken)
            sink.Receives = [](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Extent() != Wide; };
        Deferring->Hold(true);
        ASSERT_EQ(Apply({1, 1}), S_OK);
        SleepMilliseconds(500);
        EXPECT_EQ(Apply({2, 1}), S_OK);
        Deferring->Hold(false);
        const std::vector<HRESULT> settled = Deferring->Settle();
        sink.Receives = {};
        ASSERT_EQ(settled.size(), 2u);
        EXPECT_EQ(settled[0], S_OK);
        ASSERT_TRUE(Firm.Joined());
        const TestFrame sent = TestFrame::Noise(FirmGraph::Pal);
        if (row.SecondTaken) {
            EXPECT_EQ(settled[1], S_OK);
            EXPECT_EQ(Shown(), Wide);
            EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Wide)}}));
            EXPECT_TRUE(ShowsPartOf(Firm.Play(sent).View(), sent.View(), 0, 108));
        } else {
            EXPECT_TRUE(FAILED(settled[1]));
            EXPECT_EQ(Shown(), Square);
            EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_ERRORABORT, settled[1]}}));
            EXPECT_TRUE(ShowsPartOf(Firm.Play(sent).View(), sent.View(), 72, 0));
        }
    });
}

// While the graph has the output apart, with its request pending or lapsed, the decoder's new size is
// refused and its question answered no: the graph connects the output for the input that stands, which
// then plays.
TEST_F(Requests, KeepTheDecodersTypeWhileTheGraphHasTheOutputApart) {
    struct Row {
        const char* Name;
        DWORD Teardown;    // In ms.
        DWORD AskedAfter;  // In ms, into the renderer's teardown.
    };
    const Row rows[] = {
        {"pending", 700, 50},
        {"lapsed", GraphRequest::Patience + 1000, GraphRequest::Patience + 200},
    };
    const Watchdog watchdog(120);
    const MediaType smaller = VideoType({YV12, 640, 480, true});
    const MediaType original = VideoType(FirmGraph::Pal);
    EveryRow(rows, [&](const Row& row) {
        StartFrom({4, 3});
        Deferring->Handle(Handling::PinFirst);
        Deferring->SetTeardown(row.Teardown);
        ASSERT_EQ(Apply({1, 1}), S_OK);
        Deferring->WaitForTeardown();
        SleepMilliseconds(row.AskedAfter);
        EXPECT_EQ(Firm.Graph.Input->QueryAccept(&smaller), S_FALSE);
        EXPECT_EQ(Firm.Graph.Input->QueryAccept(&original), S_OK);
        EXPECT_EQ(Firm.Graph.Source.Reconnect(smaller), VFW_E_WRONG_STATE);
        EXPECT_EQ(Deferring->Settle(), std::vector<HRESULT>{S_OK});
        ASSERT_TRUE(Firm.Joined());
        MediaType input;
        Firm.Graph.Input->ConnectionMediaType(&input);
        EXPECT_TRUE(SameMediaType(input, original));
        EXPECT_EQ(Shown(), Square);
        EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}));
        const TestFrame sent = TestFrame::Noise(FirmGraph::Pal);
        EXPECT_TRUE(ShowsPartOf(Firm.Play(sent).View(), sent.View(), 72, 0));
    });
}

// Calls that changed nothing leave the graph's request as it was, and what the graph broke: a player's
// Disconnect refused while running, and Connects refused before they were tried, while the graph parts the
// pins. The renderer then refuses the new crop, and the pins are put back as they were, and play.
TEST_F(Requests, KeepWhatTheGraphBrokeThroughCallsThatChangedNothing) {
    IPin* const sameDirection = &Firm.Graph.Source;
    struct Row {
        const char* Name;
        bool RefusedDisconnection;  // Before the Apply.
        IPin* ConnectedTo;          // While the graph has the pins apart.
        HRESULT Refusal;
    };
    const Row rows[] = {
        {"a refused disconnection", true, nullptr, S_OK},
        {"a Connect to no pin", false, nullptr, E_POINTER},
        {"a Connect to a pin of the same direction", false, sameDirection, VFW_E_INVALID_DIRECTION},
    };
    FirmSinkPin& sink = Firm.Sink->ThePin;
    const MediaType original = Firm.OutputType();
    const Size shown = Shown();
    EveryRow(rows, [&](const Row& row) {
        // After a row that failed.
        if (!Firm.Joined()) {
            Firm.Graph.Graph->Disconnect(SinkPin());
            Firm.Graph.Graph->ConnectDirect(Firm.Graph.Output.Get(), SinkPin(), &original);
        }
        if (row.RefusedDisconnection) {
            ASSERT_EQ(Firm.Graph.Control->Run(), S_OK);
            EXPECT_EQ(Firm.Graph.Output->Disconnect(), VFW_E_NOT_STOPPED);
            Firm.Graph.Control->Stop();
        }
        sink.Receives = [](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Extent() != Square; };
        Deferring->Handle(Handling::PinFirst);
        Deferring->SetTeardown(200);
        ASSERT_EQ(Apply({1, 1}), S_OK);
        Deferring->WaitForTeardown();
        if (row.Refusal != S_OK) {
            EXPECT_EQ(Firm.Graph.Output->Connect(row.ConnectedTo, nullptr), row.Refusal);
        }
        const std::vector<HRESULT> settled = Deferring->Settle();
        sink.Receives = {};
        ASSERT_TRUE(Firm.Joined());
        EXPECT_TRUE(SameMediaType(Firm.OutputType(), original));
        const Events told = Firm.Graph.Events();
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(told, (Events{{EC_ERRORABORT, settled[0]}}));
        const TestFrame sent = TestFrame::Noise(FirmGraph::Pal);
        EXPECT_EQ(Firm.Play(sent).Layout().Extent(), shown);
    });
}

// Another renderer's Connect to the connected output, while the graph has still to act, is refused before it
// is tried: the request stands, and the graph's connection is told.
TEST_F(Requests, OutliveAStrangersConnect) {
    const auto stranger = Make<OnePinFilter<FirmSinkPin>>();
    Deferring->Handle(Handling::Later);
    Deferring->Hold(true);
    ASSERT_EQ(Apply({1, 1}), S_OK);
    EXPECT_EQ(Firm.Graph.Output->Connect(&stranger->ThePin, nullptr), VFW_E_ALREADY_CONNECTED);
    Deferring->Hold(false);
    EXPECT_EQ(Deferring->Settle(), std::vector<HRESULT>{S_OK});
    ASSERT_TRUE(Firm.Joined());
    EXPECT_FALSE(stranger->ThePin.IsConnected());
    EXPECT_EQ(Shown(), Square);
    EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}));
}

// A renderer that can switch to no new size on the connection that stands, and says so through
// IPinConnection, may still take it anew: a stopped Apply reaches it through the graph, which is asked only
// what a new connection would take.
TEST_F(Requests, ReachARendererThatCannotSwitchInPlaceThroughTheGraph) {
    FirmSinkPin& sink = Firm.Sink->ThePin;
    const Size standing = Shown();
    sink.SwitchesInPlace = [&](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Extent() == standing; };
    Deferring->Handle(Handling::Later);
    EXPECT_EQ(Apply({1, 1}), S_OK);
    EXPECT_EQ(Deferring->Settle(), std::vector<HRESULT>{S_OK});
    ASSERT_TRUE(Firm.Joined());
    EXPECT_EQ(Shown(), Square);
    EXPECT_EQ(sink.Taken.back(), Square);
    EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}));
}

// Two Applies, the second while the graph has still to carry out the first: each size told is the one that
// the output then has, and the frames show the crop of the type in force.
class TwoApplies : public LaterGraph, public testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    TwoApplies() : LaterGraph(std::get<0>(GetParam())) {}
    bool SecondAccepted() const { return std::get<1>(GetParam()); }
};

TEST_P(TwoApplies, TellEachSizeAsItComesIntoForce) {
    FirmSinkPin& sink = Firm.Sink->ThePin;
    if (!SecondAccepted())
        sink.Accepts = [](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Extent() != Wide; };
    const std::size_t before = sink.Taken.size();
    Deferring->Hold(true);
    ASSERT_EQ(Apply({1, 1}), S_OK);
    auto released = ReleaseLater(100);
    EXPECT_EQ(Apply({2, 1}), SecondAccepted() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED);
    released.get();
    Deferring->Settle();

    Events told;
    for (std::size_t taken = before; taken < sink.Taken.size(); ++taken)
        told.emplace_back(EC_VIDEO_SIZE_CHANGED, SizeEvent(sink.Taken[taken]));
    EXPECT_EQ(Firm.Graph.Events(), told);
    const Size shown = SecondAccepted() ? Wide : Square;
    EXPECT_EQ(sink.Taken.back(), shown);
    ASSERT_TRUE(Firm.Joined());
    EXPECT_EQ(Shown(), shown);

    const TestFrame sent = TestFrame::Noise(FirmGraph::Pal);
    const TestFrame arrived = Firm.Play(sent);
    EXPECT_EQ(arrived.Layout().Extent(), shown);
    EXPECT_TRUE(SecondAccepted() ? ShowsPartOf(arrived.View(), sent.View(), 0, 108)
                                 : ShowsPartOf(arrived.View(), sent.View(), 72, 0));
}

INSTANTIATE_TEST_SUITE_P(, TwoApplies, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& param) {
                             return std::string(std::get<0>(param.param) ? "ReconnectEx" : "Reconnect") +
                                    (std::get<1>(param.param) ? "SecondAccepted" : "SecondDeclined");
                         });

// While the graph has still to carry out Apply's crop, the player starts it, and the decoder changes its
// frames' size, which the renderer takes in place: the graph's connection keeps the newer type.
TEST_F(Requests, CarryADecodersChangeMadeMeanwhile) {
    FirmSinkPin& sink = Firm.Sink->ThePin;
    sink.TakesWhileRunning = true;
    Deferring->Hold(true);
    ASSERT_EQ(Apply({1, 1}), S_OK);
    ASSERT_EQ(Firm.Graph.Control->Run(), S_OK);
    constexpr FrameLayout Vga{YV12, 640, 480, true};
    constexpr Size Cut{480, 480};
    EXPECT_EQ(Firm.Graph.Source.Reconnect(VideoType(Vga)), S_OK);
    EXPECT_EQ(Shown(), Cut);
    Deferring->Hold(false);
    EXPECT_EQ(Deferring->Settle(), std::vector<HRESULT>{S_OK});

    EXPECT_EQ(Shown(), Cut);
    EXPECT_EQ(sink.Taken.back(), Cut);
    EXPECT_EQ(Firm.Graph.Events(), (Events(2, {EC_VIDEO_SIZE_CHANGED, SizeEvent(Cut)})));
    const TestFrame sent = TestFrame::Noise(Vga);
    const TestFrame arrived = Firm.Play(sent);
    EXPECT_EQ(arrived.Layout().Extent(), Cut);
    EXPECT_TRUE(ShowsPartOf(arrived.View(), sent.View(), 80, 0));
}

// A renderer that took top-down RGB and takes nothing else gets the next crop top-down too.
TEST_F(Requests, ANewCropKeepsTheOrientationOfTheTypeInForce) {
    FirmSinkPin& sink = Firm.Sink->ThePin;
    Firm.Graph.Settings->SetPreferredOutputType(6);  // RGB32.
    Firm.Graph.Settings->SetAcceptNegativeOutputHeight(TRUE);
    Deferring->Handle(Handling::Later);
    Apply({4, 3});
    Deferring->Settle();
    Firm.Graph.Graph->Disconnect(Firm.Graph.Output.Get());
    Firm.Graph.Graph->Disconnect(SinkPin());
    const MediaType topDown = VideoType({RGB32, 720, 540, true});
    ASSERT_EQ(Firm.Graph.Graph->ConnectDirect(Firm.Graph.Output.Get(), SinkPin(), &topDown), S_OK);
    sink.Accepts = [](const AM_MEDIA_TYPE& type) { return GetBitmapInfoHeader(type)->biHeight < 0; };
    Firm.Graph.Events();

    EXPECT_EQ(Apply({1, 1}), S_OK);
    EXPECT_EQ(Deferring->Settle(), std::vector<HRESULT>{S_OK});
    ASSERT_TRUE(Firm.Joined());
    const MediaType shown = Firm.OutputType();
    EXPECT_EQ(shown.subtype, MEDIASUBTYPE_RGB32);
    EXPECT_EQ(GetBitmapInfoHeader(shown)->biHeight, -576);
    EXPECT_EQ(Firm.Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}}));
}

// A window of this thread that counts the messages sent to it, and answers them with 1, and the messages
// posted to it that it handles.
class CountingWindow {
public:
    static constexpr UINT Sent = WM_APP, Posted = WM_APP + 1;

    CountingWindow() {
        WNDCLASSW kind{};
        kind.lpfnWndProc = Procedure;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = L"Counting window";
        RegisterClassW(&kind);
        FWindow = CreateWindowW(kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance,
                                nullptr);
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CountingWindow() { DestroyWindow(FWindow); }

    HWND Window() const { return FWindow; }
    std::atomic<int> Received = 0;
    std::atomic<int> Handled = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
        auto* const self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self || (message != Sent && message != Posted))
            return DefWindowProcW(window, message, first, second);
        ++(message == Sent ? self->Received : self->Handled);
        return 1;
    }

    HWND FWindow = nullptr;
};

// A renderer whose window belongs to the thread that applies sends that window a message from the graph's
// connection, as Wine's renderers do: the second Apply delivers it while it waits, and both calls end. What
// the player had posted to the thread before stays in the queue, for its own loop, WM_QUIT included.
TEST_F(Requests, AWaitingApplyDeliversWhatIsSentAndLeavesWhatIsPosted) {
    const CountingWindow window;
    Firm.Sink->ThePin.Connecting = [&] { SendMessageW(window.Window(), CountingWindow::Sent, 0, 0); };
    {
        const Watchdog watchdog(20);
        Deferring->Hold(true);
        EXPECT_EQ(Apply({1, 1}), S_OK);
        PostMessageW(window.Window(), CountingWindow::Posted, 0, 0);
        PostQuitMessage(7);
        auto released = ReleaseLater(100);
        EXPECT_EQ(Apply({2, 1}), S_OK);
        EXPECT_GE(window.Received, 1);
        released.get();
        Deferring->Settle();
    }
    EXPECT_GE(window.Received, 2);
    EXPECT_EQ(window.Handled, 0);
    std::vector<std::pair<UINT, WPARAM>> queued;
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        queued.emplace_back(message.message, message.wParam);
    EXPECT_EQ(std::ranges::count(queued, std::pair<UINT, WPARAM>(CountingWindow::Posted, 0)), 1);
    EXPECT_EQ(std::ranges::count(queued, std::pair<UINT, WPARAM>(WM_QUIT, 7)), 1);
    EXPECT_EQ(Shown(), Wide);
    EXPECT_EQ(Firm.Graph.Events(),
              (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}, {EC_VIDEO_SIZE_CHANGED, SizeEvent(Wide)}}));
}

// The same, with the window on a third caller, which waits for the second to be done.
TEST_F(Requests, AThirdApplyHandlesThemWhileItWaitsForTheSecond) {
    std::atomic<HWND> target = nullptr;
    std::atomic<int> received = 0;
    Firm.Sink->ThePin.Connecting = [&] {
        if (SendMessageW(target, CountingWindow::Sent, 0, 0) == 1)
            ++received;
    };
    Deferring->Hold(true);
    ASSERT_EQ(Apply({1, 1}), S_OK);
    HRESULT second = E_FAIL, third = E_FAIL;
    RunWithin(20, {
                      [&] {
                          second = Apply({2, 1});
                      },
                      [&] {
                          SleepMilliseconds(50);
                          const CountingWindow window;
                          target = window.Window();
                          third = Firm.Graph.Settings->ReconnectOutput();
                          Deferring->Settle();
                          target = nullptr;
                      },
                      [&] {
                          SleepMilliseconds(150);
                          Deferring->Hold(false);
                      },
                  });
    EXPECT_EQ(second, S_OK);
    EXPECT_EQ(third, S_OK);
    EXPECT_GE(received, 2);
    EXPECT_EQ(Shown(), Wide);
}

bool Signalled(HANDLE event) {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// A request's own account of what ends it; and whoever waits for the graph wakes only once the graph's
// connection has returned, its news told and its repairs made.
TEST(AGraphRequest, EndsOnWhatItIsTold) {
    const PrivateUser user;
    TestGraph graph;
    const auto filterGraph = Query<IFilterGraph>(graph.Graph.Get());
    IPin* const downstream = graph.Input.Get();
    IPin* const another = graph.Output.Get();
    const MediaType asked = VideoType({YV12, 576, 576, true}), other = VideoType({YV12, 720, 360, true});
    const auto onTheGraphsThread = [](const std::function<void()>& call) { std::thread(call).join(); };
    struct Row {
        const char* Name;
        std::function<void(GraphRequest&)> Then;
        bool Pending;
    };
    const Row rows[] = {
        {"taken", [](GraphRequest& request) { request.Answered(S_OK); }, true},
        {"answered S_FALSE", [](GraphRequest& request) { request.Answered(S_FALSE); }, false},
        {"parted by the graph",
         [&](GraphRequest& request) { onTheGraphsThread([&] { request.Parted(S_OK); }); }, true},
        {"parted by the thread that looks", [](GraphRequest& request) { request.Parted(S_OK); }, false},
        {"not parted", [](GraphRequest& request) { request.Parted(VFW_E_NOT_STOPPED); }, false},
        {"connected to another pin", [&](GraphRequest& request) { request.Connecting(another, &asked); },
         false},
        {"connected with another type",
         [&](GraphRequest& request) { request.Connecting(downstream, &other); }, false},
        {"the filter left", [](GraphRequest& request) { request.Left(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        GraphRequest request;
        request.Asked(*filterGraph.Get(), *downstream, asked, true);
        row.Then(request);
        EXPECT_EQ(request.Pending(), row.Pending);
        EXPECT_EQ(Signalled(request.Done()), !row.Pending);
    }

    GraphRequest request;
    request.Asked(*filterGraph.Get(), *downstream, asked, true);
    onTheGraphsThread([&] {
        request.Parted(S_OK);
        const auto connection = request.Connecting(downstream, &asked);
        ASSERT_TRUE(connection);
        EXPECT_TRUE(SameMediaType(*connection->Type, asked));
        EXPECT_TRUE(request.InsideConnection());
        EXPECT_TRUE(request.Pending());
        EXPECT_FALSE(Signalled(request.Done()));
        request.Returned();
    });
    EXPECT_FALSE(request.Pending());
    EXPECT_TRUE(Signalled(request.Done()));
}

// The graph holds the filter, so the filter counts no reference to it, not even for a request that the
// graph takes and forgets: the player's last Release frees the graph and every filter in it.
TEST(AForgottenRequest, KeepsNothingAliveAfterThePlayersLastRelease) {
    const PrivateUser user;
    // Built here, for TestGraph takes the filters out of the graph as it ends, which ends the request too.
    DeferringGraph* graph = nullptr;
    {
        const auto deferring = Make<DeferringGraph>(0);
        const auto source = Make<TestSource>();
        const auto sink = Make<OnePinFilter<FirmSinkPin>>();
        const auto filter = CreateFilter();
        const auto settings = Query<IFramclipper>(filter.Get());
        deferring->AddFilter(source.Get(), L"Source");
        deferring->AddFilter(filter.Get(), FilterName);
        deferring->AddFilter(sink.Get(), L"Sink");
        ComPtr<IPin> input, output;
        filter->FindPin(L"Input", input.GetAddressOf());
        filter->FindPin(L"Output", output.GetAddressOf());
        const MediaType pal = VideoType(FirmGraph::Pal);
        ASSERT_EQ(deferring->ConnectDirect(&source->ThePin, input.Get(), &pal), S_OK);
        ASSERT_EQ(deferring->ConnectDirect(output.Get(), &sink->ThePin, nullptr), S_OK);
        settings->SetCropType(1);
        settings->SetCropAspectRatio(1, 1);

        const auto references = [&] {
            deferring->AddRef();
            return deferring->Release();
        };
        const ULONG before = references();
        deferring->Handle(Handling::Forgotten);
        EXPECT_EQ(settings->ReconnectOutput(), S_OK);
        EXPECT_EQ(references(), before);
        graph = deferring.Get();
        graph->AddRef();
    }
    EXPECT_EQ(graph->Release(), 0u);
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

// The filter between the test's source and sink, running, with a Small frame through.
class RunningGraph : public ModuleTest {
protected:
    RunningGraph() {
        Running.Start(VideoType(Small.Layout()));
        Running.Process(Small);
    }

    TestGraph Running;
    const TestFrame Small = TestFrame::Noise({YV12, 320, 240, true});
};

// A player's thread that disconnects the running output is refused at once, though a change in place is
// waiting meanwhile in a renderer for a window of that very thread.
using ARunningOutput = RunningGraph;
TEST_F(ARunningOutput, RefusesADisconnectionBeforeItWaitsForAnything) {
    const CountingWindow window;
    std::atomic<bool> asking = false;
    Running.Sink.Accepts = [&](const AM_MEDIA_TYPE& type) {
        if (LayoutOf(type).Width == 400 && !asking.exchange(true))
            SendMessageW(window.Window(), CountingWindow::Sent, 0, 0);
        return true;
    };
    const TestFrame large = TestFrame::Noise({YV12, 400, 300, true});
    auto streaming = std::async(std::launch::async, [&] {
        const ComApartment apartment;
        return Running.Source.Push(large, VideoType(large.Layout()));
    });
    while (!asking)
        SleepMilliseconds(1);
    {
        const Watchdog watchdog(10);
        EXPECT_EQ(Running.Output->Disconnect(), VFW_E_NOT_STOPPED);
    }
    while (streaming.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        WaitHandlingMessages(nullptr, 10);
    EXPECT_EQ(streaming.get(), S_OK);
    EXPECT_EQ(window.Received, 1);
}

// A type change on one thread relaxes the checks of that thread alone: the pins answer another thread as
// they do when all is quiet.
using TypeChecks = RunningGraph;
TEST_F(TypeChecks, AnswerTheSameWhileAnotherThreadChangesTheType) {
    // The output is to stay YV12, as its input.
    const MediaType otherOutput = VideoType({RGB32, 320, 240, false});
    const MediaType otherInput = VideoType({YUY2, 320, 240, true});
    const auto answers = [&] {
        return std::pair(Running.Output->QueryAccept(&otherOutput), Running.Input->QueryAccept(&otherInput));
    };
    const auto quiet = answers();
    EXPECT_EQ(quiet, std::pair(S_FALSE, S_FALSE));

    std::promise<void> asked, answer;
    const std::shared_future<void> answered = answer.get_future().share();
    bool held = false;
    Running.Sink.Accepts = [&](const AM_MEDIA_TYPE& type) {
        if (LayoutOf(type).Width == 400 && !std::exchange(held, true)) {
            asked.set_value();
            answered.wait();
        }
        return true;
    };
    const TestFrame large = TestFrame::Noise({YV12, 400, 300, true});
    auto streaming = std::async(std::launch::async, [&] {
        const ComApartment apartment;
        return Running.Source.Push(large, VideoType(large.Layout()));
    });
    asked.get_future().wait();
    EXPECT_EQ(answers(), quiet);
    answer.set_value();
    EXPECT_EQ(streaming.get(), S_OK);
}

// A decoder that asks before it changes the size hears what the renderer would say of the output that the
// change gives; an output that stays as it is needs nobody's word.
TEST(ConnectedInput, AsksTheRendererOfTheOutputThatANewTypeWouldGive) {
    const PrivateUser user;
    for (const FormatCode format : {YUY2, YV12, RGB32, UYVY, RGB24}) {
        SCOPED_TRACE(Describe(format).Name);
        TestGraph graph;
        const bool topDown = format != RGB32 && format != RGB24;
        graph.Connect(VideoType({format, 352, 288, topDown}));
        const MediaType larger = VideoType({format, 640, 480, topDown});
        const MediaType same = VideoType({format, 352, 288, topDown});
        const auto dynamic = Query<IPinConnection>(graph.Input.Get());
        ASSERT_TRUE(dynamic.Get());
        const auto answers = [&](const AM_MEDIA_TYPE& type) {
            return std::pair(graph.Input->QueryAccept(&type), dynamic->DynamicQueryAccept(&type));
        };

        const MediaType shown = [&] {
            MediaType type;
            graph.Output->ConnectionMediaType(&type);
            return type;
        }();
        graph.Sink.Accepts = [&](const AM_MEDIA_TYPE& type) { return SameMediaType(type, shown); };
        EXPECT_EQ(answers(larger), std::pair(S_FALSE, S_FALSE));
        EXPECT_EQ(answers(same), std::pair(S_OK, S_OK));
        // A new crop, set and not yet applied, changes nothing for the type in force.
        graph.Settings->SetCropType(1);
        graph.Settings->SetCropAspectRatio(1, 1);
        EXPECT_EQ(answers(same), std::pair(S_OK, S_OK));
        graph.Settings->SetCropType(0);
        graph.Sink.Accepts = {};
        EXPECT_EQ(answers(larger), std::pair(S_OK, S_OK));
    }
}

}  // namespace
}  // namespace framclip::test
