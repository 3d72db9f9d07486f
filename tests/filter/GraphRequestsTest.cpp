// What becomes of a request made of a graph that reconnects later: carried out, dropped, refused or failed,
// each ends, and a player's own connections stay the player's. And what a thread that owns a window may
// ask of the filter while the graph is at work.
#include <future>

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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Deferring->Handle(Handling::Later);
        Apply({4, 3});
        Deferring->Settle();
        Firm.Graph.Events();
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
    }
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

// A window of this thread that counts the messages sent to it, and answers them with 1.
class CountingWindow {
public:
    CountingWindow() {
        WNDCLASSW kind{};
        kind.lpfnWndProc = Procedure;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = L"Counting window";
        RegisterClassW(&kind);
        FWindow = CreateWindowW(kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance,
                                nullptr);
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Received));
    }
    ~CountingWindow() { DestroyWindow(FWindow); }

    HWND Window() const { return FWindow; }
    std::atomic<int> Received = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
        if (message != WM_APP)
            return DefWindowProcW(window, message, first, second);
        ++*reinterpret_cast<std::atomic<int>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return 1;
    }

    HWND FWindow = nullptr;
};

// A renderer whose window belongs to the thread that applies sends that window a message from the graph's
// connection, as Wine's renderers do: the second Apply handles it while it waits, and both calls end.
TEST_F(Requests, ASecondApplyHandlesTheMessagesOfTheGraphsConnection) {
    const CountingWindow window;
    Firm.Sink->ThePin.Connecting = [&] { SendMessageW(window.Window(), WM_APP, 0, 0); };
    {
        const Watchdog watchdog(20);
        Deferring->Hold(true);
        EXPECT_EQ(Apply({1, 1}), S_OK);
        auto released = ReleaseLater(100);
        EXPECT_EQ(Apply({2, 1}), S_OK);
        released.get();
        Deferring->Settle();
    }

    EXPECT_GE(window.Received, 2);
    EXPECT_EQ(Shown(), Wide);
    EXPECT_EQ(Firm.Graph.Events(),
              (Events{{EC_VIDEO_SIZE_CHANGED, SizeEvent(Square)}, {EC_VIDEO_SIZE_CHANGED, SizeEvent(Wide)}}));
}

// The same, with the window on a third caller, which waits for the second to be done.
TEST_F(Requests, AThirdApplyHandlesThemWhileItWaitsForTheSecond) {
    std::atomic<HWND> target = nullptr;
    std::atomic<int> received = 0;
    Firm.Sink->ThePin.Connecting = [&] {
        if (SendMessageW(target, WM_APP, 0, 0) == 1)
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

// A type change on one thread relaxes the checks of that thread alone: the pins answer another thread as
// they do when all is quiet.
TEST(TypeChecks, AnswerTheSameWhileAnotherThreadChangesTheType) {
    const PrivateUser user;
    TestGraph graph;
    const TestFrame small = TestFrame::Noise({YV12, 320, 240, true});
    graph.Start(VideoType(small.Layout()));
    graph.Process(small);
    // The output is to stay YV12, as its input.
    const MediaType otherOutput = VideoType({RGB32, 320, 240, false});
    const MediaType otherInput = VideoType({YUY2, 320, 240, true});
    const auto answers = [&] {
        return std::pair(graph.Output->QueryAccept(&otherOutput), graph.Input->QueryAccept(&otherInput));
    };
    const auto quiet = answers();
    EXPECT_EQ(quiet, std::pair(S_FALSE, S_FALSE));

    std::promise<void> asked, answer;
    const std::shared_future<void> answered = answer.get_future().share();
    bool held = false;
    graph.Sink.Accepts = [&](const AM_MEDIA_TYPE& type) {
        if (LayoutOf(type).Width == 400 && !std::exchange(held, true)) {
            asked.set_value();
            answered.wait();
        }
        return true;
    };
    const TestFrame large = TestFrame::Noise({YV12, 400, 300, true});
    auto streaming = std::async(std::launch::async, [&] {
        const ComApartment apartment;
        return graph.Source.Push(large, VideoType(large.Layout()));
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
        graph.Sink.Accepts = {};
        EXPECT_EQ(answers(larger), std::pair(S_OK, S_OK));
    }
}

}  // namespace
}  // namespace framclip::test
