// The module among its neighbours. Until it starts, the graph lists its newest filter first.
#include <process.h>

#include <algorithm>
#include <filesystem>
#include <future>

#include "platform/dshow/ClassFactory.h"
#include "platform/dshow/FilterList.h"
#include "tests/filter/StandIns.h"
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

MediaType Yv12(int width, int height) {
    return VideoType({FormatCode::YV12, width, height, true});
}

// While it lives, CoCreateInstance makes objects of this class with `create`.
class RegisteredClass {
public:
    // FTemplate keeps the address of `classId`, so the CLSID must outlive this object.
    // REGCLS_MULTIPLEUSE lets the one registration serve repeated creations, and the cookie is
    // what the destructor needs to end it.
    RegisteredClass(REFCLSID classId, TBCUnknown* (*create)(IUnknown*)) : FTemplate{L"", &classId, create} {
        const FactoryTemplate* const templates[] = {&FTemplate};
        ComPtr<IUnknown> factory;
        GetClassObject(templates, classId, IID_PPV_ARGS(factory.GetAddressOf()));
        Require(
            CoRegisterClassObject(classId, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &FCookie),
            "Registering a class");
    }
    ~RegisteredClass() { CoRevokeClassObject(FCookie); }

private:
    const FactoryTemplate FTemplate;
    DWORD FCookie = 0;
};

// The class is a template argument because `create` is a plain function pointer: a lambda converts
// to one only if it captures nothing.
template <const CLSID& ClassId>
RegisteredClass RegisterNeighbour() {
    // The braces build the result in the caller's variable. A temporary copy would revoke the
    // registration when it was destroyed.
    return {ClassId, [](IUnknown*) -> TBCUnknown* { return new Neighbour(ClassId); }};
}

class Companions : public ModuleTest {
protected:
    // Runs after the locals of the test are gone. S_OK then means that the module counts no living
    // object, so each test also checks for leaked references.
    void TearDown() override { EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK); }
};

ComPtr<Neighbour> Add(TestGraph& graph, REFCLSID classId) {
    const auto neighbour = Make<Neighbour>(classId);
    // Until the graph starts, this puts the neighbour ahead of the filter in the list, as if it
    // were downstream; Rejoin turns that round.
    graph.Graph->AddFilter(neighbour.Get(), nullptr);
    return neighbour;
}

// Makes the filter the newest in its graph, as it is when the others are upstream of it.
void Rejoin(TestGraph& graph) {
    // `graph.Filter` holds a reference of its own, so the filter survives its removal.
    graph.Graph->RemoveFilter(graph.Filter.Get());
    graph.Graph->AddFilter(graph.Filter.Get(), FilterName);
}

std::vector<CLSID> CachedClasses(CachingGraph& graph) {
    std::vector<CLSID> classes;
    for (const ListedFilter& listed : FiltersInCache(graph))
        classes.push_back(listed.ClassId);
    return classes;
}

TEST_F(Companions, EachReasonRefusesTheInput) {
    // A second filter of the same kind, a DVD navigator while DVD handling has not been switched
    // on, and crop type 2. Each gets a fresh graph, so that no reason can hide behind another.
    const std::function<void(TestGraph&)> reasons[] = {
        [](TestGraph& graph) { graph.Graph->AddFilter(CreateFilter().Get(), L"Second"); },
        [](TestGraph& graph) { Add(graph, CLSID_DVDNavigator); },
        [](TestGraph& graph) { graph.Settings->SetCropType(2); },
    };
    for (const auto& reason : reasons) {
        TestGraph graph;
        reason(graph);
        EXPECT_EQ(graph.ConnectInput(Yv12(320, 240)), VFW_E_TYPE_NOT_ACCEPTED) << &reason - reasons;
    }
}

TEST_F(Companions, AHandledDVDLosesItsLetterboxBars) {
    for (bool dvd : {false, true}) {
        TestGraph graph;
        graph.Settings->SetHandleDVD(TRUE);
        graph.Settings->SetRemoveBordersY(TRUE);
        if (dvd)
            Add(graph, CLSID_DVDNavigator);
        graph.Start(VideoType({FormatCode::YV12, 1024, 576, true}, Size{16, 9}));
        // The bars take a quarter of the height: 576 * 3 / 4 = 432. Without the navigator the same
        // settings leave the picture whole.
        EXPECT_EQ(LayoutOf(graph.Sink.CurrentMediaType()).Height, dvd ? 432 : 576);
    }
}

TEST_F(Companions, AutoloadLeavesOneSpareInTheCache) {
    // The spare is created through COM, so with this registration a Neighbour takes its place in
    // the cache.
    const RegisteredClass spare = RegisterNeighbour<CLSID_Framclipper>();
    const auto caching = Make<CachingGraph>();
    TestGraph graph(caching->Owner());
    Rejoin(graph);
    // The filter has joined the graph twice by now, yet there is one spare and not two.
    EXPECT_EQ(CachedClasses(*caching.Get()), std::vector{CLSID_Framclipper});

    // Either setting is enough to prevent the spare: autoload switched off, or crop type 2 with
    // autoload on. The cache is emptied first, so whatever it holds afterwards came from the new
    // joining.
    for (const auto& [autoload, cropType] : {std::pair{FALSE, 0}, {TRUE, 2}}) {
        caching->Cache.clear();
        graph.Settings->SetAutoLoad(autoload);
        graph.Settings->SetCropType(cropType);
        Rejoin(graph);
        EXPECT_TRUE(caching->Cache.empty());
    }
}

TEST_F(Companions, AreCachedOnceUnlessTheGraphHasThem) {
    const RegisteredClass ffdshow = RegisterNeighbour<FFDShowCLSID>(),
                          vobSub = RegisterNeighbour<VobSubCLSID>();
    const auto caching = Make<CachingGraph>();
    TestGraph graph(caching->Owner());
    caching->Cache.clear();
    const auto connect = [&] {
        Require(graph.ConnectInput(Yv12(320, 240)), "Connecting");
        // Disconnect frees only the pin it is called on, so both ends need the call before the
        // next connection.
        graph.Input->Disconnect();
        graph.Source.Disconnect();
        return CachedClasses(*caching.Get());
    };
    EXPECT_TRUE(connect().empty());
    graph.Settings->SetLoadFFDShow(TRUE);
    EXPECT_EQ(connect(), std::vector{FFDShowCLSID});
    graph.Settings->SetLoadVobSub(TRUE);
    ASSERT_EQ(connect(), (std::vector{FFDShowCLSID, VobSubCLSID}));
    // Connecting once more must not add either companion a second time.
    EXPECT_EQ(connect().size(), 2u);
    EXPECT_EQ(caching->Flags,
              (decltype(caching->Flags){{caching->Cache[0].Get(), 1}, {caching->Cache[1].Get(), 1}}));

    caching->Cache.clear();
    // The other VobSub class counts as well: with it in the graph, no VobSubCLSID filter is loaded
    // into the cache.
    Add(graph, VobSubAutoCLSID);
    EXPECT_EQ(connect(), std::vector{FFDShowCLSID});

    // In a graph without a cache the companion has nowhere to go, and the connection must succeed
    // all the same.
    TestGraph withoutCache;
    withoutCache.Settings->SetLoadFFDShow(TRUE);
    EXPECT_EQ(withoutCache.ConnectInput(Yv12(320, 240)), S_OK);
}

// A player may keep the filter after its graph, as a property frame does: the filter then holds nothing of
// that graph, neither a companion made for its cache nor the renderer of a connection that was broken.
TEST_F(Companions, AreLetGoWithTheGraphThatTheFilterLeaves) {
    const RegisteredClass ffdshow = RegisterNeighbour<FFDShowCLSID>();
    ComPtr<IBaseFilter> kept;
    IUnknown* companion = nullptr;
    IBaseFilter* renderer = nullptr;
    {
        const auto caching = Make<CachingGraph>();
        TestGraph graph(caching->Owner());
        // Keeps the filter alive beyond the block, so the counts at the end show what the filter
        // itself still holds.
        kept = graph.Filter;
        graph.Settings->SetLoadFFDShow(TRUE);
        graph.Connect(Yv12(320, 240));
        ASSERT_EQ(CachedClasses(*caching.Get()), std::vector{FFDShowCLSID});
        companion = caching->Cache[0].Get();
        // The raw pointers outlive the graph only through these added references, which the two
        // Release calls below give back.
        companion->AddRef();
        renderer = graph.Filters()[0];
        renderer->AddRef();
        // Both pins are disconnected while the graph still exists, so the renderer belongs to a
        // broken connection by the time the filter leaves.
        graph.Graph->Disconnect(graph.Output.Get());
        graph.Graph->Disconnect(&graph.Sink);
    }
    // Release returns the references that remain. 0 means the test held the last one, although
    // `kept` is still alive.
    EXPECT_EQ(renderer->Release(), 0u);
    EXPECT_EQ(companion->Release(), 0u);
}

// A player that connects the pins itself holds none of the graph's locks: the filter lists the graph's
// filters, and loads the companions into its cache, only while it holds no lock of its own that the graph's
// calls into it would wait for. Each time the graph is listed, another thread stops the filter.
TEST_F(Companions, AreSoughtAndLoadedWithoutTheFilterLock) {
    const RegisteredClass ffdshow = RegisterNeighbour<FFDShowCLSID>();
    const auto caching = Make<CachingGraph>();
    TestGraph graph(caching->Owner());
    graph.Settings->SetLoadFFDShow(TRUE);
    const auto neighbour = Add(graph, VobSubCLSID);
    std::vector<std::future<void>> stops;
    int waited = 0;
    // Runs inside the listing, on the thread that asked for it. If that thread held a lock that
    // Stop needs, Stop could not finish before this function returned, and the wait would time
    // out.
    neighbour->Listed = [&] {
        auto stopped = std::async(std::launch::async, [&] {
            const ComApartment apartment;
            graph.Filter->Stop();
        });
        waited += stopped.wait_for(std::chrono::seconds(2)) == std::future_status::timeout;
        // The future must outlive this call: the destructor of one from std::async waits for its
        // thread, which would deadlock in the very case the test looks for.
        stops.push_back(std::move(stopped));
    };
    const MediaType input = Yv12(320, 240);
    // The pins are connected directly, not through the graph, so the graph holds no lock of its
    // own meanwhile.
    ASSERT_EQ(graph.Source.Connect(graph.Input.Get(), &input), S_OK);
    ASSERT_EQ(graph.Output->Connect(&graph.Sink, nullptr), S_OK);
    // Waits for each thread, and passes on its exceptions, before the objects it uses go away.
    for (auto& stopped : stops)
        stopped.get();
    EXPECT_EQ(stops.size(), 3u) << "The input's check, the companions, the output's search for subtitles";
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(CachedClasses(*caching.Get()), std::vector{FFDShowCLSID});
}

TEST_F(Companions, UpstreamOnesAreToldWhereToDraw) {
    // The strings list the calls in order. 1024 by 576 at 5:4 keeps 720 columns; the 304 lost are
    // split 100 to 204, so the middle of the rest is at (100 + 360) / 1024, or 45 percent. 720 by
    // 576 is 5:4 already, so nothing is cropped and VobSub is left alone. VobSub's position is
    // read first, and the number for the uncropped direction is kept.
    const struct {
        Size Picture, Ratio;
        int CallsBeforeRefusing;
        std::string FFDShow, VobSub;
    } cases[] = {
        {{720, 576}, {9, 5}, 9, "855=20 811=76 ", "get (-1, 33, 76) "},
        {{1024, 576}, {5, 4}, 9, "855=20 810=45 824=26 ", "get (-1, 45, 44) "},
        {{720, 576}, {5, 4}, 9, "855=20 ", ""},
        // Aligning the crop costs four columns too.
        {{724, 576}, {9, 5}, 9, "855=20 811=76 810=50 824=37 ", "get (-1, 33, 76) get (-1, 50, 76) "},
        {{724, 576}, {9, 5}, 1, "855=20 811=76 ", "get (-1, 33, 76) "},
        {{724, 576}, {9, 5}, 0, "855=20 ", "get get "},
    };
    for (const auto& [picture, ratio, callsBeforeRefusing, ffdshowCalls, vobSubCalls] : cases) {
        TestGraph graph;
        const auto ffdshow = Add(graph, FFDShowCLSID), vobSub = Add(graph, VobSubAutoCLSID);
        // With 9 nothing is refused in these cases. With 1 or 0 the later calls are missing from
        // the strings, but the graph must still start.
        ffdshow->CallsBeforeRefusing = vobSub->CallsBeforeRefusing = callsBeforeRefusing;
        Rejoin(graph);
        graph.Settings->SetCropType(1);
        graph.Settings->SetCropAspectRatio(ratio.Width, ratio.Height);
        graph.Settings->SetCropSidesRatio(100, 204, 1, 1);
        graph.Start(Yv12(picture.Width, picture.Height));
        EXPECT_EQ(ffdshow->Calls(), ffdshowCalls);
        EXPECT_EQ(vobSub->Calls(), vobSubCalls);
    }
}

TEST_F(Companions, OneThatCameLaterIsLeftAlone) {
    TestGraph graph;
    // There is no Rejoin here, so both neighbours are newer than the filter and do not count as
    // upstream.
    const auto ffdshow = Add(graph, FFDShowCLSID), vobSub = Add(graph, VobSubCLSID);
    graph.Start(Yv12(320, 240));
    EXPECT_EQ(ffdshow->Calls() + vobSub->Calls(), "");
}

TEST_F(Companions, TheStreamingThreadSteersButNeverAsksTheGraph) {
    const MediaType tall = Yv12(320, 240), wide = Yv12(320, 176);
    TestGraph graph;
    const auto ffdshow = Add(graph, FFDShowCLSID);
    Rejoin(graph);
    // Gives the filter a reason to look for a companion in the graph, which it must not do while
    // frames are flowing.
    graph.Settings->SetLoadVobSub(TRUE);
    SourcePin& decoder = ffdshow->ThePin;
    const auto callsAfterAFrame = [&] {
        Require(decoder.Push(TestFrame::Noise(LayoutOf(decoder.CurrentMediaType()))), "Pushing a frame");
        // Reading the calls also empties the list, so each result covers only what happened since
        // the last reading.
        return ffdshow->Calls();
    };
    // Release returns the count after the AddRef is undone, that is, the references held at this
    // moment.
    const auto references = [&] { return ffdshow->Owner()->AddRef(), ffdshow->Owner()->Release(); };
    ASSERT_EQ(graph.Graph->ConnectDirect(&decoder, graph.Input.Get(), &tall), S_OK);
    const ULONG whenStopped = references();
    ASSERT_EQ(graph.ConnectOutput(), S_OK);
    // Connecting the output must leave no lasting reference to the neighbour; the same count is
    // expected again after Stop.
    EXPECT_EQ(references(), whenStopped);
    graph.Control->Run();
    // Drops the calls made while connecting and starting, so that the expectations below concern
    // the frames alone.
    ffdshow->Calls();
    ffdshow->TimesListed = 0;

    EXPECT_EQ(callsAfterAFrame(), "855=20 811=78 ");
    EXPECT_EQ(callsAfterAFrame(), "");
    ASSERT_EQ(decoder.Push(TestFrame(LayoutOf(tall)), tall), S_OK);
    EXPECT_EQ(ffdshow->Calls(), "") << "The same type again is no change";
    ASSERT_EQ(decoder.Reconnect(wide), S_OK);
    // The new format is 176 lines high and needs no crop, so only the first of the two messages is
    // sent again.
    EXPECT_EQ(callsAfterAFrame(), "855=20 ");
    // Settings changed while running take effect at a later frame; with the control switched off,
    // even a change brings no call.
    graph.Settings->SetControlFFDShow(FALSE);
    graph.Settings->SetUseMMX(FALSE);
    EXPECT_EQ(callsAfterAFrame(), "");
    EXPECT_EQ(ffdshow->TimesListed, 0);

    graph.Control->Stop();
    EXPECT_EQ(references(), whenStopped);
}

// Runs again in copies of this program that bear the hosts' names.
TEST_F(Companions, OnlyTheKnownHostsHaveTheOutputRenderedAtOnce) {
    const std::filesystem::path program = ThisModulePath();
    const wchar_t* const hosts[] = {L"WMPLAYER.EXE", L"ehshell.exe"};
    // The comparison is exact in case. It is true only in the copies started below, which bear one
    // of these names.
    const bool inHost = std::ranges::count(hosts, program.filename().wstring()) > 0;
    for (bool forced : {false, true}) {
        TestGraph graph;
        graph.Settings->SetForceCompatibility(forced);
        ASSERT_EQ(graph.ConnectInput(Yv12(320, 240)), S_OK);
        // Neither the setting nor the host's name is enough alone; the sink is connected at once
        // only when both are given.
        ASSERT_EQ(graph.Sink.IsConnected(), forced && inHost);
        if (graph.Sink.IsConnected()) {
            graph.Control->Run();
            EXPECT_EQ(graph.Process(TestFrame::Noise(LayoutOf(Yv12(320, 240)))).Layout().Height, 176);
        }
    }
    // Stops the recursion: a copy must not make and start further copies.
    if (inHost)
        return;
    for (const wchar_t* host : hosts) {
        // The copy is placed beside the program, so libraries that Windows looks up in the
        // program's own folder are still found.
        const auto copy = program.parent_path() / host;
        ASSERT_TRUE(CopyFileW(program.c_str(), copy.c_str(), FALSE));
        // Waits for the copy, which runs just this test, and gets its exit code; 0 means that it
        // passed under the host's name. Only then can the copy be deleted.
        EXPECT_EQ(_wspawnl(_P_WAIT, copy.c_str(), host, L"--gtest_brief=1", L"--gtest_filter=*KnownHosts*",
                           nullptr),
                  0);
        DeleteFileW(copy.c_str());
    }
}

}  // namespace
}  // namespace framclip::test
