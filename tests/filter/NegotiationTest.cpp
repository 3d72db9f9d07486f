// Which types the pins take and offer, on a 1920 × 1080 screen.
#include <windows.h>

#include <dshow.h>
#include <dvdmedia.h>

#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// Pins down how the filter's two pins judge, offer and change media types, by driving a whole
// graph and reading back the results and types. A test puts a question to a pin through InputTakes
// or OutputTakes, or makes a real connection, which under exact matching changes what is taken
// afterwards. The output takes and offers nothing until the input is connected, so the input comes
// first. Settings change in the middle of a test, and later lines rely on earlier ones. Several
// tests that run a table of cases build a local graph for each, so that no case inherits another's
// connection.
class Negotiation : public ModuleTest {
protected:
    // QueryAccept says no with S_FALSE, which is a success code, so the answer has to be compared
    // with S_OK and not put through SUCCEEDED.
    bool InputTakes(const AM_MEDIA_TYPE& type) { return Graph.Input->QueryAccept(&type) == S_OK; }
    bool OutputTakes(const AM_MEDIA_TYPE& type) { return Graph.Output->QueryAccept(&type) == S_OK; }

    std::vector<MediaType> Offered() {
        ComPtr<IEnumMediaTypes> enumerator;
        Graph.Output->EnumMediaTypes(enumerator.GetAddressOf());
        std::vector<MediaType> types;
        // Whoever calls Next must free the type it hands out. The MediaTypePtr here is a temporary
        // that ends with the statement, so the vector's own element is what remains.
        for (AM_MEDIA_TYPE* next; enumerator->Next(1, &next, nullptr) == S_OK;)
            types.push_back(*MediaTypePtr(next));
        return types;
    }

    // GoogleTest builds a new fixture object for each test, so a connection made through this
    // graph does not reach the next test.
    TestGraph Graph;
};

MediaType Pal(FormatCode format, std::optional<Size> aspect = {}, bool topDown = false) {
    return VideoType({format, 720, 576, topDown}, aspect);
}

// Does not check the format type: the block must hold a VIDEOINFOHEADER2. Callers here pass a type
// made with an aspect ratio, or an offered type from an even index. A const type can still be
// changed through the result, because the constness does not extend to what pbFormat points to.
VIDEOINFOHEADER2& Info2(const MediaType& type) {
    return *reinterpret_cast<VIDEOINFOHEADER2*>(type.pbFormat);
}

TEST_F(Negotiation, RefusesTypesThatCannotBeTrusted) {
    // Each entry spoils one thing in a type that is otherwise good. The sizes sit just past a
    // limit or far beyond it: a format block stated one byte short, 300 colours where 8 bits can
    // index 256, a width of 2^30 that overflows 32 bits once multiplied by the rows, and a picture
    // of 580 rows in a frame of 576.
    void (*const faults[])(MediaType&) = {
        [](MediaType& type) { type.majortype = MEDIATYPE_Audio; },
        [](MediaType& type) { type.subtype = GUID_NULL; },
        [](MediaType& type) { type.subtype = MEDIASUBTYPE_MJPG; },
        [](MediaType& type) { type.formattype = FORMAT_MPEG2Video; },
        [](MediaType& type) { type.cbFormat = sizeof(VIDEOINFOHEADER2) - 1; },
        [](MediaType& type) { FreeMediaType(type); },
        [](MediaType& type) { Info2(type).bmiHeader.biBitCount = 16; },
        [](MediaType& type) { Info2(type).bmiHeader.biClrUsed = 300; },
        [](MediaType& type) { Info2(type).bmiHeader.biWidth = 0x40000000; },
        [](MediaType& type) { Info2(type).dwPictAspectRatioX = 10000; },
        [](MediaType& type) {
            type = WithPicture(type, {0, 0, 720, 580});
        },
    };
    for (const auto& spoil : faults) {
        // Made anew for each fault, so that faults do not add up and a refusal can be put down to
        // one of them.
        MediaType type = Pal(RGB8, Size{4, 3});
        spoil(type);
        EXPECT_EQ(Graph.Input->ReceiveConnection(&Graph.Source, &type), VFW_E_TYPE_NOT_ACCEPTED)
            << &spoil - faults;
    }
    // The same type unspoiled is taken, which shows that the faults caused the refusals and that
    // no refused attempt left a connection behind.
    EXPECT_EQ(Graph.ConnectInput(Pal(RGB8, Size{4, 3})), S_OK);
}

TEST_F(Negotiation, InputFollowsThePreferences) {
    // Once a connection has been made with a format, only it and better ones are, until it breaks.
    EXPECT_TRUE(InputTakes(Pal(YUY2)));
    // UYVY stands above YUY2 in the order, so this connection raises the bar over the type that
    // was taken a line earlier.
    Graph.ConnectInput(Pal(UYVY));
    // A refusal leaves the connection that stands, and with it the bar, as they were.
    const MediaType yuy2 = Pal(YUY2);
    // The second attempt would succeed if the first refusal had lowered the bar or dropped the
    // connection.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(Graph.Input->ReceiveConnection(&Graph.Source, &yuy2), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_FALSE(InputTakes(Pal(YUY2)));
    Graph.Input->Disconnect();
    EXPECT_TRUE(InputTakes(Pal(YUY2)));

    // With exact matching off, the order and the type settings alone decide. The entry -5 disables
    // RGB32 and leaves RGB24.
    Graph.Settings->SetInputExactMatch(FALSE);
    Graph.Settings->SetPreferredInputOrder(L"-5;");
    EXPECT_FALSE(InputTakes(Pal(RGB32)));
    EXPECT_TRUE(InputTakes(Pal(RGB24, {}, true)));

    Graph.Settings->SetAcceptNegativeInputHeight(FALSE);
    MediaType negativeYuv = Pal(YUY2);
    // The sign of the height tells top-down from bottom-up for RGB only; YUV is top-down either
    // way, so the setting does not touch it.
    GetBitmapInfoHeader(negativeYuv)->biHeight = -576;
    EXPECT_FALSE(InputTakes(Pal(RGB24, {}, true)));
    EXPECT_TRUE(InputTakes(negativeYuv));

    // A particular type overrides the order: 6 stands for RGB32, which -5 has just disabled, and
    // it shuts out YV12, which the order allows.
    Graph.Settings->SetPreferredInputType(6);
    EXPECT_TRUE(InputTakes(Pal(RGB32)));
    EXPECT_FALSE(InputTakes(Pal(YV12)));
}

TEST_F(Negotiation, InterlacedInputIsRefusedOnlyWhenItWouldBeResizedToTheScreen) {
    const MediaType interlaced = Pal(YV12, Size{4, 3});
    Info2(interlaced).dwInterlaceFlags = AMINTERLACE_IsInterlaced;
    for (int allowed : {FALSE, TRUE}) {
        for (int toScreen : {FALSE, TRUE}) {
            Graph.Settings->SetHandleInterlacedVideo(allowed);
            Graph.Settings->SetResizeToScreenDimensions(toScreen);
            // Of the four combinations one is refused: interlaced video not allowed while resizing
            // to the screen is on.
            EXPECT_EQ(InputTakes(interlaced), allowed || !toScreen);
        }
    }
}

TEST_F(Negotiation, OffersEachFormatWithBothHeaders) {
    // Without an input there is no picture to describe, so the list is empty rather than an error.
    EXPECT_TRUE(Offered().empty());
    const MediaType input = Pal(YUY2, Size{4, 3});
    Info2(input).dwInterlaceFlags = 0x25;
    Info2(input).dwBitRate = 1234;
    Graph.ConnectInput(input);
    // By default the output keeps to the input's format, here YUY2, which is offered once with
    // each of the two headers.
    EXPECT_EQ(Offered().size(), 2u);

    Graph.Settings->SetPreferredOutputType(0);
    const auto types = Offered();
    // With type 0 the format is left open: 13 formats times two headers. Each format fills two
    // neighbouring places, VIDEOINFOHEADER2 at the even index and VIDEOINFOHEADER at the odd one.
    ASSERT_EQ(types.size(), 26u);
    const VIDEOINFOHEADER2& info = Info2(types[0]);
    const BITMAPINFOHEADER& header = info.bmiHeader;
    EXPECT_EQ(types[0].subtype, MEDIASUBTYPE_YV12);
    // The format block is a bare VIDEOINFOHEADER2 of 112 bytes. The sample is 720 × 400 × 3 / 2 =
    // 432,000 bytes, for 12 bits a pixel.
    EXPECT_EQ(std::tuple(types[0].cbFormat, types[0].lSampleSize), std::tuple(112u, 432'000u));
    EXPECT_EQ(std::tuple(header.biWidth, header.biHeight, header.biPlanes, header.biBitCount,
                         header.biCompression, header.biSizeImage),
              std::tuple(720, 400, 3, 12, 0x32315659u, 432'000u));
    EXPECT_EQ(std::tuple(info.rcSource.right, info.rcTarget.bottom, info.dwPictAspectRatioX,
                         info.dwPictAspectRatioY),
              std::tuple(720, 400, 720u, 400u));
    // Interlace flags and bit rate are carried over from the input. The frame time counts units of
    // 100 ns, so 400,000 is 40 ms.
    EXPECT_EQ(std::tuple(info.dwInterlaceFlags, info.dwBitRate, info.AvgTimePerFrame),
              std::tuple(0x25u, 1234u, 400'000));

    // Index 15 is the second entry of the eighth format. Its block is 88 bytes of VIDEOINFOHEADER
    // followed by three colour masks of 4 bytes, 100 in all.
    const MediaType& rgb565 = types[15];
    EXPECT_EQ(std::tuple(rgb565.subtype, rgb565.formattype, rgb565.cbFormat),
              std::tuple(MEDIASUBTYPE_RGB565, FORMAT_VideoInfo, 100u));
    EXPECT_TRUE(std::ranges::equal(std::span(reinterpret_cast<DWORD*>(rgb565.pbFormat + 88), 3),
                                   std::array{0xF800u, 0x07E0u, 0x001Fu}));
    // A palette of 256 entries of 4 bytes follows the header: 112 + 1024 and 88 + 1024.
    EXPECT_EQ(std::tuple(types[18].cbFormat, types[19].cbFormat), std::tuple(1136u, 1112u));

    // A format that is asked for by name is offered although the order disables it.
    Graph.Settings->SetPreferredOutputOrder(L"-5;");
    // One disabled format takes both of its entries with it, 26 - 2.
    EXPECT_EQ(Offered().size(), 24u);
    Graph.Settings->SetPreferredOutputType(6);
    EXPECT_EQ(Offered().at(1).subtype, MEDIASUBTYPE_RGB32);
}

// Once the input's type has changed, an enumerator of the output's types says so, rather than hand out
// types made for the old one, until it is reset.
TEST_F(Negotiation, AnEnumeratorOfTheTypesBeforeTheInputChangedSaysSo) {
    const struct {
        const char* Name;
        bool Connected;  // Before the change.
        void (*Change)(TestGraph& graph, const MediaType& type);
    } cases[] = {
        {"A connection", false,
         [](TestGraph& graph, const MediaType& type) { EXPECT_EQ(graph.ConnectInput(type), S_OK); }},
        {"A change in place", true,
         [](TestGraph& graph, const MediaType& type) { EXPECT_EQ(graph.Source.Reconnect(type), S_OK); }},
        {"A type on a sample", true,
         [](TestGraph& graph, const MediaType& type) {
             graph.Control->Run();
             EXPECT_EQ(graph.Source.Push(TestFrame::Noise(LayoutOf(type)), type), S_OK);
         }},
    };
    for (const auto& [name, connected, change] : cases) {
        SCOPED_TRACE(name);
        TestGraph graph;
        if (connected)
            graph.Connect(Pal(YUY2));
        ComPtr<IEnumMediaTypes> types, clone;
        // Taken before the change. In the first case there is no input yet, so even an empty list
        // must report that it is out of date instead of simply ending.
        graph.Output->EnumMediaTypes(types.GetAddressOf());
        // Keeps YUY2 and changes the size alone, so a format comparison would not notice the
        // change.
        change(graph, VideoType({YUY2, 640, 480}));

        AM_MEDIA_TYPE* next = nullptr;
        EXPECT_EQ(types->Next(1, &next, nullptr), VFW_E_ENUM_OUT_OF_SYNC);
        EXPECT_EQ(types->Skip(1), VFW_E_ENUM_OUT_OF_SYNC);
        EXPECT_EQ(types->Clone(clone.GetAddressOf()), VFW_E_ENUM_OUT_OF_SYNC);
        EXPECT_EQ(clone.Get(), nullptr);
        EXPECT_EQ(types->Reset(), S_OK);
        ASSERT_EQ(types->Next(1, &next, nullptr), S_OK);
        // After the reset the list is made for the new input: 640 wide at 16:9 gives 360 rows.
        EXPECT_EQ(LayoutOf(*MediaTypePtr(next)).Extent(), (Size{640, 360}));
    }

    // A setting that shapes the list need not: the enumerator, and a clone of it, go on with the list taken.
    Graph.Connect(Pal(YUY2));
    ComPtr<IEnumMediaTypes> types, clone;
    Graph.Output->EnumMediaTypes(types.GetAddressOf());
    // The list holds two YUY2 entries, and this leaves the second. Type 0 would make a list of 26,
    // so a list made anew would show in the count fetched below.
    EXPECT_EQ(types->Skip(1), S_OK);
    Graph.Settings->SetPreferredOutputType(0);
    ASSERT_EQ(types->Clone(clone.GetAddressOf()), S_OK);
    for (IEnumMediaTypes* enumerator : {types.Get(), clone.Get()}) {
        AM_MEDIA_TYPE* next[2];
        ULONG fetched = 0;
        // Two are asked for and one is left, hence S_FALSE with one fetched. The clone answers
        // alike because it took over the position as well as the list.
        EXPECT_EQ(enumerator->Next(2, next, &fetched), S_FALSE);
        ASSERT_EQ(fetched, 1u);
        const MediaTypePtr last(next[0]);
        EXPECT_EQ(std::tuple(last->subtype, last->formattype),
                  std::tuple(MEDIASUBTYPE_YUY2, FORMAT_VideoInfo));
    }
}

TEST_F(Negotiation, OutputFollowsThePreferences) {
    EXPECT_FALSE(OutputTakes(Pal(RGB32)));
    Graph.ConnectInput(Pal(RGB32));
    EXPECT_TRUE(OutputTakes(Pal(RGB32, {}, true)));
    // A type that states a 4:3 picture is refused, while the same format without a stated ratio is
    // taken further down.
    EXPECT_FALSE(OutputTakes(Pal(RGB32, Size{4, 3})));
    EXPECT_FALSE(OutputTakes(Pal(YUY2)));
    Graph.Settings->SetAcceptNegativeOutputHeight(FALSE);
    EXPECT_FALSE(OutputTakes(Pal(RGB32, {}, true)));

    Graph.Settings->SetPreferredOutputType(0);
    EXPECT_TRUE(OutputTakes(Pal(RGB32)));
    const MediaType yuy2 = Pal(YUY2);
    // Connecting with YUY2 raises the output's bar above RGB32, which was taken just before.
    // Turning exact matching off lets RGB32 through again while the connection stands.
    ASSERT_EQ(Graph.ConnectOutput(&yuy2), S_OK);
    EXPECT_FALSE(OutputTakes(Pal(RGB32)));
    Graph.Settings->SetOutputExactMatch(FALSE);
    EXPECT_TRUE(OutputTakes(Pal(RGB32)));
}

// A question judges against the bar of exact matching without moving it, and so does a connection that
// fails and leaves the one that stood: the type in force is still taken, and a worse one still refused.
TEST_F(Negotiation, OnlyAConnectionThatIsMadeRaisesTheBar) {
    struct Case {
        const char* Name;
        bool Output;
        void (*Before)(TestGraph& graph, const MediaType& better);
    };
    const Case cases[] = {
        {"A question about a better input", false,
         [](TestGraph& graph, const MediaType& better) {
             EXPECT_EQ(graph.Input->QueryAccept(&better), S_OK);
         }},
        {"A better input that downstream declines", false,
         [](TestGraph& graph, const MediaType& better) {
             // Declines by width, so the 640 wide proposal fails while the 720 wide type in force
             // can still be connected again afterwards.
             graph.Sink.Accepts = [](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Width != 640; };
             EXPECT_EQ(graph.Source.Reconnect(better), VFW_E_TYPE_NOT_ACCEPTED);
         }},
        {"A question about a better output", true,
         [](TestGraph& graph, const MediaType& better) {
             EXPECT_EQ(graph.Output->QueryAccept(&better), S_OK);
         }},
        {"A better output that downstream refuses", true,
         [](TestGraph& graph, const MediaType& better) {
             graph.Sink.Accepts = [](const AM_MEDIA_TYPE& type) { return type.subtype != MEDIASUBTYPE_UYVY; };
             EXPECT_EQ(graph.Output->Connect(&graph.Sink, &better), VFW_E_TYPE_NOT_ACCEPTED);
         }},
    };
    for (const auto& [name, output, before] : cases) {
        SCOPED_TRACE(name);
        TestGraph graph;
        // YUY2 is third in the order, UYVY second and YVYU fourth.
        MediaType inForce = Pal(YUY2);
        if (output) {
            graph.Settings->SetPreferredOutputType(0);
            ASSERT_EQ(graph.ConnectInput(Pal(RGB32)), S_OK);
            // Lets the output settle on YUY2 alone, which leaves UYVY above it in the order and
            // YVYU below.
            graph.Sink.Accepts = [](const AM_MEDIA_TYPE& type) { return type.subtype == MEDIASUBTYPE_YUY2; };
            ASSERT_EQ(graph.ConnectOutput(), S_OK);
            inForce = graph.Sink.CurrentMediaType();
        } else {
            graph.Connect(inForce, YUY2);
        }
        // An empty Accepts lets the sink take any type, so what a case installs is the one
        // obstacle.
        graph.Sink.Accepts = nullptr;
        IPin& pin = *(output ? graph.Output : graph.Input).Get();

        before(graph, output ? Pal(UYVY) : VideoType({UYVY, 640, 480}));
        EXPECT_EQ(pin.QueryAccept(&inForce), S_OK);
        EXPECT_EQ(output ? graph.Output->Connect(&graph.Sink, &inForce) : graph.Source.Reconnect(inForce),
                  S_OK);
        // If the failed attempt had cleared the bar, this lower format would now be taken.
        const MediaType worse = Pal(YVYU);
        EXPECT_EQ(pin.QueryAccept(&worse), S_FALSE);
    }
}

// So that a renderer that keeps the sample it shows until the next one comes does not stall the stream.
TEST_F(Negotiation, AsksForAsManyBuffersAsDownstreamDoes) {
    // Larger than any number asked for below, so that the grant does not limit the result.
    constexpr long Plenty = 1000;
    const struct {
        const char* Name;
        std::optional<long> Asked;
        long GrantedByDownstream, Expected;
    } cases[] = {
        {"Asks nothing", {}, Plenty, 1},
        {"Asks for none", 0, Plenty, 1},
        {"Asks for two", 2, Plenty, 2},
        {"Asks for too many", 100, Plenty, 8},
        {"Asks for three and grants two", 3, 2, 3},  // The output brings an allocator of its own.
    };
    for (const auto& [name, asked, granted, expected] : cases) {
        SCOPED_TRACE(name);
        TestGraph graph;
        // Set before connecting, since the buffers are negotiated while the connection is made.
        // What is asked is held between 1 and 8.
        graph.Sink.BuffersAsked = asked;
        graph.Sink.BuffersGranted = granted;
        graph.Connect(Pal(YV12));
        ComPtr<IMemAllocator> allocator;
        ALLOCATOR_PROPERTIES properties{};
        // The qualified name bypasses any override in the sink and asks the base class for its
        // allocator.
        graph.Sink.TBCBaseInputPin::GetAllocator(allocator.GetAddressOf());
        allocator->GetProperties(&properties);
        EXPECT_EQ(properties.cBuffers, expected);
        // Room for 32 bits a pixel, 1,152,000 bytes, although the YV12 picture itself needs
        // 432,000.
        EXPECT_GE(properties.cbBuffer, 4 * 720 * 400);
    }
}

TEST_F(Negotiation, ReconnectOutputBringsANewCropAndLargerBuffers) {
    Graph.Start(Pal(YV12));
    // The output cannot be reconnected while the graph runs. The crop set next therefore leaves
    // the running picture at 400 rows until the graph stops.
    EXPECT_EQ(Graph.Settings->ReconnectOutput(), E_UNEXPECTED);
    Graph.Settings->SetCropType(1);
    const TestFrame frame = TestFrame::Noise({YV12, 720, 576, true});
    EXPECT_EQ(Graph.Process(frame).Layout().Height, 400);

    Graph.Control->Stop();
    ASSERT_EQ(Graph.Settings->ReconnectOutput(), S_OK);
    int width, height;
    Graph.Settings->GetOutputVideoSize(&width, &height);
    EXPECT_EQ((Size{width, height}), (Size{720, 536}));
    ComPtr<IMemAllocator> allocator;
    ALLOCATOR_PROPERTIES properties;
    Graph.Sink.TBCBaseInputPin::GetAllocator(allocator.GetAddressOf());
    allocator->GetProperties(&properties);
    EXPECT_GE(properties.cbBuffer, 4 * 720 * 536);

    Graph.Control->Run();
    // The new crop is centred: (576 - 536) / 2 = 20 rows are cut from the top.
    EXPECT_TRUE(ShowsPartOf(Graph.Process(frame).View(), frame.View(), 0, 20));
}

}  // namespace
}  // namespace framclip::test
