// The filter among the system's own decoders and renderers, put together by the graph builder as a
// player's graph is: it plays, seeks, and takes a new crop while stopped.
//
// Two renderers stay out, for Wine crashes in them whoever feeds them: the EVR always, inside its own
// module, and VMR-9 with 32-bit RGB about one run in fifteen, when it runs out of GL memory. So VMR-9
// meets only the output that the filter chooses itself.
#include <qedit.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "demo/Clip.h"
#include "demo/Picture.h"
#include "engine/QozCSConverter.h"
#include "platform/dshow/FilterList.h"
#include "platform/dshow/MessageWait.h"
#include "platform/dshow/VideoSubtypes.h"
#include "tests/support/Colors.h"
#include "tests/support/windows/DeferringGraph.h"
#include "tests/support/windows/TestGraph.h"
#include "tests/support/windows/Watchdog.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// Not in the compiler's headers.
constexpr CLSID CLSID_NullRenderer = {
    0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
constexpr CLSID CLSID_SampleGrabber = {
    0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

enum class Renderer { Video, Vmr7, Vmr9, Null };
// The system's graph, or one that reconnects later on a thread of its own, as the documentation has it.
enum class GraphKind { Wine, Deferring };
enum class Clip { YUY2, I420, RGB24, H264, MPEG2 };
// As the page numbers the preferred output.
enum class Output { Automatic = 0, RGB32 = 6 };

// What a graph that reconnects later does with the first of two new crops.
enum class Later {
    AtOnce,     // Carries it out before the second comes.
    Forgotten,  // Takes it, and never acts.
    // Parts the renderer, which is slow to let go, before the output or after it, and the second crop
    // comes early or late in the renderer's teardown.
    RendererFirstEarly,
    RendererFirstLate,
    OutputFirstEarly,
    OutputFirstLate,
};

struct Case {
    Renderer TheRenderer;
    Clip TheClip;
    Output TheOutput;
    GraphKind TheGraph = GraphKind::Wine;
    Later TheLater = Later::AtOnce;
};

std::string ClipName(Clip clip) {
    constexpr const char* Clips[] = {"YUY2", "I420", "RGB24", "H264", "MPEG2"};
    return Clips[int(clip)];
}

constexpr const char* LaterNames[] = {
    "", "_Forgotten", "_RendererFirstEarly", "_RendererFirstLate", "_OutputFirstEarly", "_OutputFirstLate"};

std::string Name(const testing::TestParamInfo<Case>& info) {
    constexpr const char* Renderers[] = {"VideoRenderer", "VMR7", "VMR9", "NullRenderer"};
    const Case& c = info.param;
    return std::string(Renderers[int(c.TheRenderer)]) + "_" + ClipName(c.TheClip) +
           (c.TheOutput == Output::RGB32 ? "_RGB32" : "_Automatic") +
           (c.TheGraph == GraphKind::Deferring ? "_DeferringGraph" : "") + LaterNames[int(c.TheLater)];
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Renderer renderer : {Renderer::Video, Renderer::Vmr7, Renderer::Vmr9, Renderer::Null})
        for (Clip clip : {Clip::YUY2, Clip::I420, Clip::RGB24, Clip::H264, Clip::MPEG2})
            for (Output output : {Output::Automatic, Output::RGB32})
                if (renderer != Renderer::Vmr9 || output != Output::RGB32)
                    cases.push_back({renderer, clip, output});
    for (Renderer renderer : {Renderer::Video, Renderer::Null})
        for (Clip clip : {Clip::YUY2, Clip::I420, Clip::H264})
            cases.push_back({renderer, clip, Output::Automatic, GraphKind::Deferring});
    return cases;
}

// ---- The clips

constexpr Size ClipSize{720, 540};
constexpr int FrameCount = 6;  // At ten frames a second.
constexpr LONGLONG Second = 10'000'000;
constexpr LONGLONG Duration = Second * FrameCount / demo::FramesPerSecond;

// A 1920 × 1080 screen cuts 4:3 to 16:9, then 1:1; both sides lose alike, and a crop keeps multiples of 8.
constexpr Rect Wide{0, 70, 720, 470};
constexpr Rect Square{92, 2, 628, 538};

std::filesystem::path Folder() {
    return std::filesystem::path(ModulePath()).parent_path();
}

// The uncompressed clips are written here; the compressed ones the build makes beside the module.
std::wstring PathOf(Clip clip) {
    switch (clip) {
    case Clip::H264: return Folder() / "peers" / "clip.mp4";
    case Clip::MPEG2: return Folder() / "peers" / "clip.mpg";
    // Each renderer's tests run in a process of their own.
    default:
        return Folder() / "peers" / (ClipName(clip) + "." + std::to_string(GetCurrentProcessId()) + ".avi");
    }
}

FormatCode FormatOf(Clip clip) {
    return clip == Clip::YUY2 ? YUY2 : clip == Clip::RGB24 ? RGB24 : I420;
}

constexpr Clip UncompressedClips[] = {Clip::YUY2, Clip::I420, Clip::RGB24};

bool Uncompressed(Clip clip) {
    return std::ranges::find(UncompressedClips, clip) != std::end(UncompressedClips);
}

// A size that a clip changes to on the way, as a decoder does: before frame `At` it asks the filter whether
// it takes frames of the new size, and on yes sends the rest so, the first of them with the new type.
struct NewSize {
    int At;
    Size To;
};

// As many test cards as a clip has, of its size, from a source of the test's own. Each Pause out of the
// stopped state starts them again from the first, on a thread of its own, and the stream ends after the
// last. For a race that stops the graph while it plays: under Wine the system's parser was seen to hang in
// such a Stop, waiting for good for its own streaming thread.
class PushedClip final : public TestSource {
public:
    explicit PushedClip(std::optional<NewSize> change = {}) : FChange(change) {
        TRGBColorSpace converter;
        Palette unused;
        for (int frame = 0; frame < FrameCount; ++frame) {
            const FrameBuffer card = demo::TestCard(SizeAt(frame), frame, FrameCount);
            converter.Bind(card.View());
            converter.Convert(FFrames.emplace_back(Layout(SizeAt(frame))).View().InRowOrder(false), unused);
        }
    }
    ~PushedClip() override { Stop(); }

    static FrameLayout Layout(Size size = ClipSize) { return {YUY2, size.Width, size.Height, true}; }
    // What the filter answered when asked about the new size.
    HRESULT Answer() const { return FAnswer; }

    STDMETHODIMP Pause() override {
        const auto lock = TakeFilterLock();
        const bool starting = State() == State_Stopped;
        const HRESULT result = TestSource::Pause();
        if (SUCCEEDED(result) && starting && ThePin.IsConnected())
            FThread = std::thread([this] { Play(); });
        return result;
    }
    // Once the allocator is decommitted, a Push that waits for a buffer fails, and the thread ends.
    STDMETHODIMP Stop() override {
        std::thread playing;
        {
            const auto lock = TakeFilterLock();
            TestSource::Stop();
            playing = std::move(FThread);
        }
        if (playing.joinable())
            playing.join();
        return S_OK;
    }

private:
    Size SizeAt(int frame) const { return FChange && frame >= FChange->At ? FChange->To : ClipSize; }

    void Play() {
        for (int frame = 0; frame < FrameCount; ++frame) {
            std::optional<MediaType> type;
            if (FChange && frame == FChange->At) {
                type = VideoType(Layout(FChange->To));
                if ((FAnswer = ThePin.Peer()->QueryAccept(&*type)) != S_OK)
                    break;
                ThePin.SetMediaType(*type);
            }
            REFERENCE_TIME start = frame * Second / demo::FramesPerSecond;
            REFERENCE_TIME stop = start + Second / demo::FramesPerSecond;
            if (FAILED(ThePin.Push(FFrames[frame], [&](IMediaSample& sample) {
                    sample.SetTime(&start, &stop);
                    if (type)
                        sample.SetMediaType(&*type);
                })))
                return;
        }
        if (const auto downstream = ThePin.Peer(); downstream.Get())
            downstream->EndOfStream();
    }

    const std::optional<NewSize> FChange;
    std::vector<TestFrame> FFrames;
    std::atomic<HRESULT> FAnswer = E_PENDING;
    std::thread FThread;
};

// ---- Pictures

FrameLayout LayoutOf(const BITMAPINFOHEADER& header) {
    FormatCode format;
    if (header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS) {
        const auto masks = reinterpret_cast<const DWORD*>(&header + 1);
        const bool green6 = header.biCompression == BI_BITFIELDS && masks[1] == 0x07E0;
        format = header.biBitCount == 16   ? (green6 ? RGB565 : RGB555)
                 : header.biBitCount == 24 ? RGB24
                                           : RGB32;
    } else {
        const auto fourCC = [](FormatCode code) { return StrToFourCC(Describe(code).Name); };
        format = *std::ranges::find(AllFormats, header.biCompression, fourCC);
    }
    return {format, header.biWidth, std::abs(header.biHeight), header.biHeight < 0 || IsYUVFormat(format)};
}

// A picture of the renderer's as RGB32.
FrameBuffer AsRgb32(const BITMAPINFOHEADER& header, const std::uint8_t* bits) {
    const FrameLayout layout = LayoutOf(header);
    FrameBuffer picture;
    picture.Reshape({RGB32, layout.Width, layout.Height});
    TRGBColorSpace converter;
    converter.Bind(layout.View(bits));
    Palette unused;
    // Rows go to rows of the same number.
    converter.Convert(picture.View().InRowOrder(layout.TopDown), unused);
    return picture;
}

// ---- The graph

// Counts what passes the sample grabber, on the streaming thread, and keeps the last type that a sample
// brought, which the grabber passes on without making it its own.
class Tally final : public Implements<TBCUnknown, ISampleGrabberCB> {
public:
    Tally() : Implements(nullptr) {}

    STDMETHODIMP SampleCB(double, IMediaSample* sample) override {
        auto carried = CarriedType(*sample);
        std::scoped_lock lock(FLock);
        ++FFrames;
        FBytes = sample->GetActualDataLength();
        if (carried)
            FCarried = std::move(carried);
        return S_OK;
    }
    STDMETHODIMP BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }

    // How many frames came, and the size of the last.
    std::pair<int, long> Take() {
        std::scoped_lock lock(FLock);
        return {std::exchange(FFrames, 0), FBytes};
    }
    std::optional<MediaType> Carried() {
        std::scoped_lock lock(FLock);
        return FCarried;
    }

private:
    std::mutex FLock;
    int FFrames = 0;
    long FBytes = 0;
    std::optional<MediaType> FCarried;
};

Size SizeOf(const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader(type);
    return header ? Size{header->biWidth, std::abs(header->biHeight)} : Size{};
}

// What feeds the filter: a clip, through the reader and the decoders that the graph builder brings in, or a
// source of the test's own, connected with its type.
struct Feed {
    Feed(std::wstring clip) : Clip(std::move(clip)) {}
    Feed(ComPtr<IBaseFilter> source, MediaType type) : Source(std::move(source)), Type(std::move(type)) {}

    std::wstring Clip;
    ComPtr<IBaseFilter> Source;
    MediaType Type;
};

class PeerGraph {
public:
    // A deferring graph waits up to `deferral` ms before it reconnects.
    PeerGraph(Renderer renderer, const Feed& feed, Output output, GraphKind kind = GraphKind::Wine,
              DWORD deferral = 200)
        : FMixing(renderer == Renderer::Vmr7 || renderer == Renderer::Vmr9) {
        if (kind == GraphKind::Deferring) {
            Deferring = Make<DeferringGraph>(deferral);
            Graph = Query<IGraphBuilder>(static_cast<IFilterGraph2*>(Deferring.Get()));
        } else {
            Require(CreateInProcess(CLSID_FilterGraph, Graph), "Making a graph");
        }
        Filter = CreateFilter();
        Settings = Query<IFramclipper>(Filter.Get());
        Require(Settings->SetPreferredOutputType(int(output)), "Choosing the output");
        Require(Graph->AddFilter(Filter.Get(), L"Qoz Framclip"), "Adding the filter");

        const CLSID Renderers[] = {CLSID_VideoRenderer, CLSID_VideoMixingRenderer, CLSID_VideoMixingRenderer9,
                                   CLSID_NullRenderer};
        Require(CreateInProcess(Renderers[int(renderer)], FRenderer), "Making the renderer");
        Require(Graph->AddFilter(FRenderer.Get(), L"Renderer"), "Adding the renderer");
        if (feed.Source.Get()) {
            Require(Graph->AddFilter(feed.Source.Get(), L"Source"), "Adding the source");
            Require(Graph->ConnectDirect(PinOf(feed.Source, PINDIR_OUTPUT).Get(),
                                         PinOf(Filter, PINDIR_INPUT).Get(), &feed.Type),
                    "Connecting the source");
        } else {
            ComPtr<IBaseFilter> source;
            Require(Graph->AddSourceFilter(feed.Clip.c_str(), L"Source", source.GetAddressOf()),
                    "Opening the clip");
            // The graph builder brings in the reader and the decoder that the clip needs.
            Require(Graph->Connect(PinOf(source, PINDIR_OUTPUT).Get(), PinOf(Filter, PINDIR_INPUT).Get()),
                    "Connecting the clip");
        }
        ComPtr<IBaseFilter> sink = FRenderer;
        if (renderer == Renderer::Null) {
            // Frames are looked at on their way to the renderer, which would take any stream.
            Require(CreateInProcess(CLSID_SampleGrabber, FGrabberFilter), "Making a sample grabber");
            Grabber = Query<ISampleGrabber>(FGrabberFilter.Get());
            Require(Grabber->SetBufferSamples(TRUE), "Keeping samples");
            Require(Grabber->SetCallback(Frames.Get(), 0), "Counting samples");
            Require(Graph->AddFilter(FGrabberFilter.Get(), L"Grabber"), "Adding the grabber");
            sink = FGrabberFilter;
        }
        Require(Graph->Connect(PinOf(Filter, PINDIR_OUTPUT).Get(), PinOf(sink, PINDIR_INPUT).Get()),
                "Connecting the renderer");
        if (renderer == Renderer::Null)
            Require(Graph->Connect(PinOf(FGrabberFilter, PINDIR_OUTPUT).Get(),
                                   PinOf(FRenderer, PINDIR_INPUT).Get()),
                    "Connecting the grabber");
        Control = Query<IMediaControl>(Graph.Get());
        Seeking = Query<IMediaSeeking>(Graph.Get());
        Events = Query<IMediaEvent>(Graph.Get());
    }

    ~PeerGraph() {
        Control->Stop();
        for (const ListedFilter& listed : FiltersIn(Graph.Get()))
            Graph->RemoveFilter(listed.Filter.Get());
    }

    static ComPtr<IPin> PinOf(const ComPtr<IBaseFilter>& filter, PIN_DIRECTION direction) {
        ComPtr<IEnumPins> pins;
        Require(filter->EnumPins(pins.GetAddressOf()), "Listing the pins");
        for (ComPtr<IPin> pin; pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK;) {
            PIN_DIRECTION its;
            if (SUCCEEDED(pin->QueryDirection(&its)) && its == direction)
                return pin;
        }
        throw std::runtime_error("The filter has no such pin");
    }

    // The name of the filter that feeds the renderer.
    std::wstring Feeding() const {
        ComPtr<IPin> upstream;
        const auto into = PinOf(FGrabberFilter.Get() ? FGrabberFilter : FRenderer, PINDIR_INPUT);
        if (FAILED(into->ConnectedTo(upstream.GetAddressOf())))
            return L"nothing";
        PIN_INFO pin{};
        upstream->QueryPinInfo(&pin);
        FILTER_INFO filter{};
        pin.pFilter->QueryFilterInfo(&filter);
        pin.pFilter->Release();
        if (filter.pGraph)
            filter.pGraph->Release();
        return filter.achName;
    }
    Size Shown() const {
        if (Grabber.Get())
            return SizeOf(Grabbed());
        MediaType type;
        PinOf(FRenderer, PINDIR_INPUT)->ConnectionMediaType(&type);
        return SizeOf(type);
    }
    // The type of the frames that pass the grabber.
    MediaType Grabbed() const {
        if (auto carried = Frames->Carried())
            return *std::move(carried);
        MediaType type;
        Grabber->GetConnectedMediaType(&type);
        return type;
    }

    void Pause() {
        Require(Control->Pause(), "Pausing");
        OAFilterState state;
        const HRESULT result = Control->GetState(20'000, &state);
        Require(result == VFW_S_STATE_INTERMEDIATE ? VFW_E_TIMEOUT : result, "Waiting for a frame");
    }
    void Seek(LONGLONG time) {
        Require(
            Seeking->SetPositions(&time, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
            "Seeking");
    }

    // Every event on the way, up to the last one.
    std::vector<long> PlayToEnd() {
        Require(Control->Run(), "Running");
        return WaitForTheEnd();
    }
    std::vector<long> WaitForTheEnd() {
        std::vector<long> codes;
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 30'000;) {
            long code;
            LONG_PTR first, second;
            // Wine's queue may answer E_ABORT at once, however long it was asked to wait.
            if (FAILED(Events->GetEvent(&code, &first, &second, 100)))
                continue;
            Events->FreeEventParams(code, first, second);
            codes.push_back(code);
            if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT)
                return codes;
        }
        return codes.push_back(-1), codes;
    }

    // What the renderer shows, where it lets a test read it. Under Wine the mixing renderers hand out
    // their RGB upside down and their YUV in a layout of their own, and their windows are not always
    // painted while other programs draw: the player's tests look at VMR-7's window, alone.
    std::optional<FrameBuffer> Picture() const {
        if (Grabber.Get()) {
            const MediaType type = Grabbed();
            long size = 0;
            Require(Grabber->GetCurrentBuffer(&size, nullptr), "Asking the grabber for its frame");
            std::vector<long> bits((size + 3) / 4);
            Require(Grabber->GetCurrentBuffer(&size, bits.data()), "Reading the grabber's frame");
            return AsRgb32(*GetBitmapInfoHeader(type), reinterpret_cast<const std::uint8_t*>(bits.data()));
        }
        if (FMixing)
            return std::nullopt;
        std::vector<long> dib(1 << 20);
        long size = dib.size() * sizeof(long);
        Require(Query<IBasicVideo>(FRenderer.Get())->GetCurrentImage(&size, dib.data()), "Reading the frame");
        const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
        const auto* bits = reinterpret_cast<const std::uint8_t*>(dib.data()) + header.biSize;
        return AsRgb32(header, bits + (header.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0));
    }

    // Whether frames of the shown size have reached the grabber since the last call. Without a grabber,
    // only the end of the stream says that they went.
    bool FramesArrived() const {
        const auto [frames, bytes] = Frames->Take();
        if (!Grabber.Get())
            return true;
        return frames > 0 && bytes == long(LayoutOf(*GetBitmapInfoHeader(Grabbed())).ImageSize());
    }

    // Until every reconnection that the graph was asked for is done; what the graph answered to them.
    std::vector<HRESULT> Settle() { return Deferring.Get() ? Deferring->Settle() : std::vector<HRESULT>{}; }

    ComPtr<DeferringGraph> Deferring;
    ComPtr<IGraphBuilder> Graph;
    ComPtr<IBaseFilter> Filter;
    ComPtr<IFramclipper> Settings;
    ComPtr<IMediaControl> Control;
    ComPtr<IMediaSeeking> Seeking;
    ComPtr<IMediaEvent> Events;
    ComPtr<ISampleGrabber> Grabber;
    const ComPtr<Tally> Frames = Make<Tally>();

private:
    ComPtr<IBaseFilter> FRenderer;
    ComPtr<IBaseFilter> FGrabberFilter;
    const bool FMixing;
};

class AmongPeers : public ModuleTest, public testing::WithParamInterface<Case> {
public:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(Folder() / "peers");
        for (Clip clip : UncompressedClips)
            demo::WriteClip(PathOf(clip), FormatOf(clip), ClipSize, FrameCount);
    }
    static void TearDownTestSuite() {
        for (Clip clip : UncompressedClips)
            DeleteFileW(PathOf(clip).c_str());
    }

protected:
    // Saves the picture for the eye, and checks that it is the crop of the clip's frame, of `card`'s size.
    void Look(const PeerGraph& graph, const Rect& kept, int frame, const char* moment, Size card = ClipSize) {
        const auto picture = graph.Picture();
        if (!picture)
            return;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string name = test.substr(test.find('/') + 1) + "_" + moment + ".png";
        demo::SavePng(picture->View(), Folder() / "peers" / name);
        ASSERT_EQ(picture->Layout().Extent(), kept.Extent()) << moment;
        EXPECT_FALSE(demo::IsBlack(picture->View())) << moment;
        if (Uncompressed(GetParam().TheClip)) {
            const FrameBuffer expected = demo::TestCard(card, frame, FrameCount);
            // Outlines blur the more for two conversions.
            EXPECT_TRUE(LooksLike(picture->View(), expected.View().Window(kept), 2, 24))
                << moment << ": see " << name;
        }
    }
};

TEST_P(AmongPeers, PlaysSeeksAndTakesANewCropWhileStopped) {
    const Case& c = GetParam();
    PeerGraph graph(c.TheRenderer, PathOf(c.TheClip), c.TheOutput, c.TheGraph);
    ASSERT_EQ(graph.Feeding(), L"Qoz Framclip");
    EXPECT_EQ(graph.Shown(), Wide.Extent());

    LONGLONG duration = 0;
    ASSERT_EQ(graph.Seeking->GetDuration(&duration), S_OK);
    EXPECT_NEAR(double(duration), double(Duration), Second / 10.0);
    graph.Seek(Second * 3 / demo::FramesPerSecond);
    graph.Pause();
    // Wine's reader of program streams delivers nothing after a seek, with or without the filter.
    const bool seekDelivers = c.TheClip != Clip::MPEG2;
    if (seekDelivers)
        Look(graph, Wide, 3, "seeked");
    EXPECT_EQ(graph.PlayToEnd().back(), EC_COMPLETE);
    EXPECT_TRUE(graph.FramesArrived() || !seekDelivers);
    EXPECT_EQ(graph.Shown(), Wide.Extent());

    // As the page applies a new crop.
    ASSERT_EQ(graph.Control->Stop(), S_OK);
    ASSERT_EQ(graph.Settings->SetCropType(1), S_OK);
    ASSERT_EQ(graph.Settings->SetCropAspectRatio(1, 1), S_OK);
    ASSERT_EQ(graph.Settings->ReconnectOutput(), S_OK);
    for (HRESULT result : graph.Settle())
        EXPECT_EQ(result, S_OK);
    EXPECT_EQ(graph.Feeding(), L"Qoz Framclip");
    EXPECT_EQ(graph.Shown(), Square.Extent());

    graph.Seek(0);
    graph.Pause();
    Look(graph, Square, 0, "square");
    EXPECT_EQ(graph.PlayToEnd().back(), EC_COMPLETE);
    EXPECT_TRUE(graph.FramesArrived());
    EXPECT_EQ(graph.Shown(), Square.Extent());
}

INSTANTIATE_TEST_SUITE_P(Wine, AmongPeers, testing::ValuesIn(Cases()), Name);

// Two Applies in a row while stopped, the second while the graph has still to carry out the first. The
// renderers whose windows belong to this thread need it to handle their messages while it waits.
class InARow : public AmongPeers {
protected:
    // Once the graph is done, the renderer has the second crop, 16:9, from the filter, and plays it.
    void ExpectTheSecondCropPlaying(PeerGraph& graph) {
        for (HRESULT result : graph.Settle())
            EXPECT_EQ(result, S_OK);
        EXPECT_EQ(graph.Feeding(), L"Qoz Framclip");
        EXPECT_EQ(graph.Shown(), Wide.Extent());

        graph.Pause();
        Look(graph, Wide, 0, "second");
        const std::vector<long> codes = graph.PlayToEnd();
        EXPECT_EQ(std::ranges::count(codes, EC_ERRORABORT), 0);
        EXPECT_EQ(codes.back(), EC_COMPLETE);
        EXPECT_TRUE(graph.FramesArrived());
        EXPECT_EQ(graph.Shown(), Wide.Extent());
    }
};

std::vector<Case> InARowCases() {
    std::vector<Case> cases;
    for (Renderer renderer : {Renderer::Video, Renderer::Vmr7, Renderer::Vmr9, Renderer::Null})
        for (Clip clip : {Clip::YUY2, Clip::H264})
            cases.push_back({renderer, clip, Output::Automatic, GraphKind::Deferring});
    return cases;
}

TEST_P(InARow, TwoNewCropsWhileStopped) {
    const Watchdog watchdog(60);
    const Case& c = GetParam();
    PeerGraph graph(c.TheRenderer, PathOf(c.TheClip), c.TheOutput, c.TheGraph);
    ASSERT_EQ(graph.Feeding(), L"Qoz Framclip");
    ASSERT_EQ(graph.Settings->SetCropType(1), S_OK);
    ASSERT_EQ(graph.Settings->SetCropAspectRatio(1, 1), S_OK);
    ASSERT_EQ(graph.Settings->ReconnectOutput(), S_OK);
    ASSERT_EQ(graph.Settings->SetCropAspectRatio(16, 9), S_OK);
    ASSERT_EQ(graph.Settings->ReconnectOutput(), S_OK);
    ExpectTheSecondCropPlaying(graph);
}

INSTANTIATE_TEST_SUITE_P(Wine, InARow, testing::ValuesIn(InARowCases()), Name);

// The same, under a graph that forgets the first request, or parts the pins in one order or the other with a
// renderer that takes 700 ms to let go. The second crop follows the graph's connection, or the end of the
// forgotten request's patience, and plays.
class LaterStill : public InARow {};

std::vector<Case> LaterStillCases() {
    std::vector<Case> cases;
    for (Renderer renderer : {Renderer::Video, Renderer::Vmr7, Renderer::Vmr9, Renderer::Null}) {
        for (Later later : {Later::RendererFirstEarly, Later::RendererFirstLate, Later::OutputFirstEarly,
                            Later::OutputFirstLate})
            cases.push_back({renderer, Clip::YUY2, Output::Automatic, GraphKind::Deferring, later});
        if (renderer == Renderer::Video || renderer == Renderer::Null)
            cases.push_back(
                {renderer, Clip::YUY2, Output::Automatic, GraphKind::Deferring, Later::Forgotten});
    }
    return cases;
}

// Lets `span` ms pass, delivering the messages sent to this thread's windows meanwhile.
void PassHandlingMessages(DWORD span) {
    for (const Deadline until(span); until.Left();)
        WaitHandlingMessages(nullptr, until.Left());
}

TEST_P(LaterStill, TheSecondCropFollows) {
    using Handling = DeferringGraph::Handling;
    const Watchdog watchdog(60);
    const Case& c = GetParam();
    PeerGraph graph(c.TheRenderer, PathOf(c.TheClip), c.TheOutput, c.TheGraph, 0);
    ASSERT_EQ(graph.Feeding(), L"Qoz Framclip");
    const bool slow = c.TheLater != Later::Forgotten;
    const bool rendererFirst =
        c.TheLater == Later::RendererFirstEarly || c.TheLater == Later::RendererFirstLate;
    const bool early = c.TheLater == Later::RendererFirstEarly || c.TheLater == Later::OutputFirstEarly;
    graph.Deferring->SetTeardown(slow ? 700 : 0);
    graph.Deferring->Handle(!slow           ? Handling::Forgotten
                            : rendererFirst ? Handling::PeerFirst
                                            : Handling::PinFirst);

    ASSERT_EQ(graph.Settings->SetCropType(1), S_OK);
    ASSERT_EQ(graph.Settings->SetCropAspectRatio(1, 1), S_OK);
    ASSERT_EQ(graph.Settings->ReconnectOutput(), S_OK);
    if (slow) {
        graph.Deferring->WaitForTeardown();
        PassHandlingMessages(early ? 50 : 550);
    } else {
        graph.Deferring->Handle(Handling::Later);
    }
    ASSERT_EQ(graph.Settings->SetCropAspectRatio(16, 9), S_OK);
    const DWORD start = GetTickCount();
    ASSERT_EQ(graph.Settings->ReconnectOutput(), S_OK);
    EXPECT_LT(GetTickCount() - start, 4000u);
    ExpectTheSecondCropPlaying(graph);
}

INSTANTIATE_TEST_SUITE_P(Wine, LaterStill, testing::ValuesIn(LaterStillCases()), Name);

// A decoder's new size while the graph runs, with each of the system's renderers.
class ANewSize : public AmongPeers {};

std::vector<Case> NewSizeCases() {
    std::vector<Case> cases;
    for (Renderer renderer : {Renderer::Video, Renderer::Vmr7, Renderer::Vmr9, Renderer::Null})
        cases.push_back({renderer, Clip::YUY2, Output::Automatic});
    return cases;
}

// A decoder asks about a new size in mid-stream, and on yes sends it with its next frame. A smaller frame
// goes to the renderer on that sample; a larger one is refused beforehand, for none of these renderers says
// through IPinConnection that it switches on its connection, and the clip plays on in its old size. Wine's
// windowed renderers take the sample but not its type: they keep drawing by the type of their connection (the
// Video Renderer shows the smaller frames sheared), so only the stream behind the grabber shows the smaller
// size.
TEST_P(ANewSize, GoesOnASampleWhereTheRendererHasRoomForIt) {
    struct Row {
        const char* Name;
        Size To;
        HRESULT Answer;
        Rect Kept;  // Of 16:9.
    };
    const Row rows[] = {
        {"smaller", {640, 480}, S_OK, {0, 60, 640, 420}},
        {"larger", {1280, 720}, S_FALSE, Wide},
    };
    const bool grabbed = GetParam().TheRenderer == Renderer::Null;
    const Watchdog watchdog(60);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto clip = Make<PushedClip>(NewSize{FrameCount / 2, row.To});
        PeerGraph graph(GetParam().TheRenderer, Feed(clip, VideoType(PushedClip::Layout())),
                        Output::Automatic);
        ASSERT_EQ(graph.Shown(), Wide.Extent());
        const std::vector<long> codes = graph.PlayToEnd();
        EXPECT_EQ(clip->Answer(), row.Answer);
        EXPECT_EQ(std::ranges::count(codes, EC_ERRORABORT), 0);
        EXPECT_EQ(codes.back(), EC_COMPLETE);
        if (row.Answer == S_OK && !grabbed)
            continue;
        EXPECT_EQ(graph.Shown(), row.Kept.Extent());
        EXPECT_TRUE(graph.FramesArrived());
        // Behind the grabber, which lets the last frame be read once the stream has ended. Declined, the
        // clip ends before the frame that was to change.
        if (grabbed && row.Answer == S_OK)
            Look(graph, row.Kept, FrameCount - 1, row.Name, row.To);
        else if (grabbed)
            Look(graph, row.Kept, FrameCount / 2 - 1, row.Name);
    }
}

INSTANTIATE_TEST_SUITE_P(Wine, ANewSize, testing::ValuesIn(NewSizeCases()), Name);

// A player pauses and runs at once after a new crop, while the graph has still to reconnect the output for
// it: the graph stops, reconnects and runs again before or after the player's calls. Every round ends with
// the renderer at the new size and frames of it arriving.
TEST_F(AmongPeers, PauseAndRunRaceTheGraphsReconnection) {
    std::atomic<int> round = 0;
    std::atomic<const char*> step = "building the graph";
    const Watchdog watchdog(120, [&] { return "round " + std::to_string(round) + ", " + step.load(); });
    const Feed pushed(Make<PushedClip>(), VideoType(PushedClip::Layout()));
    PeerGraph graph(Renderer::Null, pushed, Output::Automatic, GraphKind::Deferring, 60);
    ASSERT_EQ(graph.Shown(), Wide.Extent());
    for (; round < 24; ++round) {
        SCOPED_TRACE(round.load());
        const bool square = round % 2 == 0;
        step = "stopping";
        // The clip starts again from its first frame.
        ASSERT_EQ(graph.Control->Stop(), S_OK);
        graph.Frames->Take();
        step = "applying";
        ASSERT_EQ(graph.Settings->SetCropType(square ? 1 : 0), S_OK);
        ASSERT_EQ(graph.Settings->SetCropAspectRatio(1, 1), S_OK);
        ASSERT_EQ(graph.Settings->ReconnectOutput(), S_OK);

        step = "pausing and running";
        std::thread player([&] {
            const ComApartment apartment;
            graph.Control->Pause();
            graph.Control->Run();
        });
        player.join();
        step = "waiting for the graph";
        for (HRESULT result : graph.Settle())
            EXPECT_EQ(result, S_OK);
        step = "playing";
        const std::vector<long> codes = graph.WaitForTheEnd();
        EXPECT_EQ(std::ranges::count(codes, EC_ERRORABORT), 0);
        ASSERT_EQ(codes.back(), EC_COMPLETE);
        EXPECT_EQ(graph.Shown(), (square ? Square : Wide).Extent());
        EXPECT_TRUE(graph.FramesArrived());
    }
    step = "taking the graph down";
}

}  // namespace
}  // namespace framclip::test
