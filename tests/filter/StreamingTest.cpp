// Frames through the module, in the system's graph, on a 1920 × 1080 screen.
#include <cstring>
#include <future>
#include <thread>

#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using Events = std::vector<std::pair<long, LONG_PTR>>;

// REFERENCE_TIME counts in units of 100 ns, so ten million of them make a second.
constexpr REFERENCE_TIME Second = 10'000'000;

// Answers like the sample that it wraps, but cannot say whether it follows a gap: its frame fails.
class Unreadable final : public Implements<TBCUnknown, IMediaSample> {
public:
    explicit Unreadable(ComPtr<IMediaSample> sample) : Implements(nullptr), FSample(std::move(sample)) {}

    STDMETHODIMP GetPointer(BYTE** buffer) override { return FSample->GetPointer(buffer); }
    STDMETHODIMP_(long) GetSize() override { return FSample->GetSize(); }
    STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override {
        return FSample->GetTime(start, stop);
    }
    STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override {
        return FSample->SetTime(start, stop);
    }
    STDMETHODIMP IsSyncPoint() override { return FSample->IsSyncPoint(); }
    STDMETHODIMP SetSyncPoint(BOOL on) override { return FSample->SetSyncPoint(on); }
    STDMETHODIMP IsPreroll() override { return FSample->IsPreroll(); }
    STDMETHODIMP SetPreroll(BOOL on) override { return FSample->SetPreroll(on); }
    STDMETHODIMP_(long) GetActualDataLength() override { return FSample->GetActualDataLength(); }
    STDMETHODIMP SetActualDataLength(long length) override { return FSample->SetActualDataLength(length); }
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override { return FSample->GetMediaType(type); }
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override { return FSample->SetMediaType(type); }
    // A failure code rather than S_OK or S_FALSE. The same code turns up later as the parameter of
    // EC_ERRORABORT, which shows that the player is told the real cause.
    STDMETHODIMP IsDiscontinuity() override { return E_UNEXPECTED; }
    STDMETHODIMP SetDiscontinuity(BOOL on) override { return FSample->SetDiscontinuity(on); }
    STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* stop) override {
        return FSample->GetMediaTime(start, stop);
    }
    STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* stop) override {
        return FSample->SetMediaTime(start, stop);
    }

private:
    // The wrapper's reference keeps the buffer from going back to the allocator while the module
    // may still read it.
    const ComPtr<IMediaSample> FSample;
};

// Fills a buffer from the source's own allocator, as an ordinary push would, but delivers it
// inside the wrapper. The result is what upstream would see. The start time matters, for the
// module judges by the times on the samples how long a failure has lasted; no test has to wait.
HRESULT PushUnreadable(SourcePin& source, const TestFrame& frame, REFERENCE_TIME start) {
    ComPtr<IMediaSample> sample;
    Require(source.GetDeliveryBuffer(sample, nullptr, nullptr, 0), "Getting a buffer");
    BYTE* data;
    sample->GetPointer(&data);
    std::memcpy(data, frame.Bytes().data(), frame.Bytes().size());
    sample->SetActualDataLength(frame.Bytes().size());
    // 400,000 units, or 40 ms: one frame at 25 frames a second.
    REFERENCE_TIME stop = start + Second / 25;
    sample->SetTime(&start, &stop);
    return source.Deliver(*Make<Unreadable>(sample).Get());
}

// YUV is always top-down; RGB by default is not.
FrameLayout Usual(FormatCode format, int width, int height) {
    return {format, width, height, IsYUVFormat(format)};
}

// 320 × 240 loses 32 rows at the top and 32 at the bottom; 400 × 300, 38 and 38.
class Streaming : public ModuleTest {
protected:
    TestGraph Graph;
    // Noise makes each row differ from its neighbours, so a crop that is off by one row shows. A
    // flat picture would match at any offset.
    const TestFrame Small = TestFrame::Noise(Usual(YV12, 320, 240));
    const TestFrame Large = TestFrame::Noise(Usual(YV12, 400, 300));

    // Knows the two sizes of this fixture only: any width but 320 is judged as 400. A 16:9 screen
    // leaves 320 × 9 / 16 = 180 rows, rounded down to 176, a multiple of eight; 400 columns give
    // 225 and so 224.
    void ExpectCrop(const TestFrame& arrived, const TestFrame& sent) {
        const bool small = sent.Layout().Width == 320;
        EXPECT_EQ(arrived.Layout().Extent(), (small ? Size{320, 176} : Size{400, 224}));
        EXPECT_TRUE(ShowsPartOf(arrived.View(), sent.View(), 0, small ? 32 : 38));
    }
};

using Formats = ModuleTest;

TEST_F(Formats, EveryOneArrivesCroppedToTheScreen) {
    for (FormatCode format : AllFormats) {
        // RGB runs twice, bottom-up and then top-down. For YUV both values are true, hence the
        // break after the first.
        for (bool topDown : {IsYUVFormat(format), true}) {
            SCOPED_TRACE(Describe(format).Name);
            const TestFrame sent = TestFrame::Noise({format, 720, 540, topDown});
            TestGraph graph;
            graph.Start(VideoType(sent.Layout(), {}, sent.Colors));
            const TestFrame arrived = graph.Process(sent);
            // RGB arrives bottom-up even when it was sent top-down, since Usual describes the
            // output in both rounds. Of 540 rows 400 are left, and half of the 140 that go are
            // above the picture.
            EXPECT_EQ(arrived.Layout(), Usual(format, 720, 400));
            EXPECT_TRUE(ShowsPartOf(arrived.View(), sent.View(), 0, 70));
            if (format == RGB8) {
                // The top byte of a palette entry is reserved and carries no colour, so the noise
                // in it is masked off before comparing.
                EXPECT_EQ(arrived.Colors[200], sent.Colors[200] & 0xFFFFFF);
            }
            if (IsYUVFormat(format))
                break;
        }
    }
}

TEST_F(Formats, ARendererMaySwitchToAWiderPitch) {
    for (FormatCode format : {RGB32, YUY2, YV12, NV12}) {
        const TestFrame sent = TestFrame::Noise(Usual(format, 720, 540));
        TestGraph graph;
        graph.Start(VideoType(sent.Layout()));
        // The picture keeps its 720 columns at the left of rows 768 wide. For RGB32 the new type
        // also turns the row order, as it is top-down.
        graph.Sink.SwitchTo(WithPicture(VideoType({format, 768, 400, true}), {0, 0, 720, 400}));
        // The first frame meets the switch; the second shows that the new pitch lasts.
        for (int frame = 0; frame < 2; ++frame) {
            const TestFrame arrived = graph.Process(sent);
            ASSERT_EQ(arrived.Layout().Width, 768);
            // The window leaves out the 48 columns of padding, whose content is nobody's promise.
            EXPECT_TRUE(ShowsPartOf(arrived.View().Window({0, 0, 720, 400}), sent.View(), 0, 70));
        }
    }
}

TEST_F(Streaming, FollowsANewSizeByReconnectionOrBySample) {
    Graph.Start(VideoType(Small.Layout()));
    ExpectCrop(Graph.Process(Small), Small);

    ASSERT_EQ(Graph.Source.Reconnect(VideoType(Large.Layout())), S_OK);
    // The reconnection flushes downstream once, and the pair is complete before the next frame is
    // sent.
    EXPECT_EQ(Graph.Sink.Calls, "BeginFlush EndFlush ");
    ExpectCrop(Graph.Process(Large), Large);

    ASSERT_EQ(Graph.Source.Push(Small, VideoType(Small.Layout())), S_OK);
    ExpectCrop(Graph.Sink.Frames.back(), Small);
    // The events carry the cropped size, width in the low word and height in the high one, in the
    // order of the changes.
    EXPECT_EQ(Graph.Events(), (Events{{EC_VIDEO_SIZE_CHANGED, MAKELONG(400, 224)},
                                      {EC_VIDEO_SIZE_CHANGED, MAKELONG(320, 176)}}));
}

// The sample that brings the size is refused, so that upstream stops and the player learns why.
TEST_F(Streaming, RefusesASizeThatDownstreamDeclines) {
    Graph.Start(VideoType(Small.Layout()));
    // Cropping here leaves the width alone, so the width of the output type tells which input it
    // stems from.
    Graph.Sink.Accepts = [](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Width == 320; };
    EXPECT_EQ(Graph.Source.Push(Large, VideoType(Large.Layout())), VFW_E_TYPE_NOT_ACCEPTED);
    // Upstream went on regardless: frames in the refused size are dropped with S_OK, and the drop
    // is what EC_QUALITY_CHANGE reports. Cropping them by the old type would show garbage.
    EXPECT_EQ(Graph.Source.Push(Large), S_OK);
    EXPECT_TRUE(Graph.Sink.Frames.empty());
    EXPECT_EQ(Graph.Events(), (Events{{EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED}, {EC_QUALITY_CHANGE, 0}}));

    Graph.Source.Push(Small, VideoType(Small.Layout()));
    // Index 0 holds only if nothing arrived before the usable type came back; at() throws if the
    // list is still empty.
    ExpectCrop(Graph.Sink.Frames.at(0), Small);
}

// In place, and then through the graph, which leaves the pins unconnected; the old type is restored.
TEST_F(Streaming, KeepsItsOutputTypeWhenDownstreamAgreesAndThenRefuses) {
    Graph.Start(VideoType(Small.Layout()));
    Graph.Control->Stop();
    MediaType before, after;
    Graph.Output->ConnectionMediaType(&before);
    // The first question, for the change in place, gets a yes whatever the type; from the second
    // on only the old size will do. The size is captured now, before anything changes, and the
    // counter lives in the lambda, which is why it is mutable.
    Graph.Sink.Accepts = [asked = 0, size = LayoutOf(before).Extent()](const AM_MEDIA_TYPE& type) mutable {
        return ++asked == 1 || LayoutOf(type).Extent() == size;
    };
    // The new crop type has to give another output size, or the sink would agree every time and
    // nothing would fail.
    Graph.Settings->SetCropType(1);
    EXPECT_TRUE(FAILED(Graph.Settings->ReconnectOutput()));
    // S_OK here also means that the output is connected again, since an unconnected pin has no
    // type to give.
    ASSERT_EQ(Graph.Output->ConnectionMediaType(&after), S_OK);
    EXPECT_TRUE(SameMediaType(after, before));
    Graph.Control->Run();
    ExpectCrop(Graph.Process(Small), Small);
}

TEST_F(Streaming, GoesOnAfterRefusingAReconnectionAndPausesForAnUnusableType) {
    Graph.Start(VideoType(Small.Layout()));
    MediaType broken = VideoType(Small.Layout());
    // YV12 has 12 bits per pixel, so a header that claims 32 contradicts itself.
    GetBitmapInfoHeader(broken)->biBitCount = 32;
    // Refusing a reconnection leaves the old type in force, and frames go on. With a sample the
    // same type has already been announced for the data, so there the stream pauses.
    EXPECT_EQ(Graph.Source.Reconnect(broken), VFW_E_TYPE_NOT_ACCEPTED);
    ExpectCrop(Graph.Process(Small), Small);

    Graph.Sink.Frames.clear();
    // Reading the events also takes them from the queue, so the next comparison sees only what
    // follows.
    Graph.Events();
    EXPECT_EQ(Graph.Source.Push(Small, broken), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(Graph.Events(), (Events{{EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED}}));
    // Even a frame without a type is dropped now, for the last type announced was unusable.
    Graph.Source.Push(Small);
    EXPECT_TRUE(Graph.Sink.Frames.empty());
}

// Upstream, which would stop for good, never sees the failure; the player learns of one that lasts.
TEST_F(Streaming, DropsAFrameThatFailsAndReportsAFailureThatLasts) {
    Graph.Start(VideoType(Small.Layout()));
    Graph.Events();
    EXPECT_EQ(PushUnreadable(Graph.Source, Small, 0), S_OK);
    EXPECT_EQ(PushUnreadable(Graph.Source, Small, Second / 2), S_OK);
    // Two failures half a second apart are still taken for a passing trouble.
    EXPECT_EQ(Graph.Events(), Events{});
    EXPECT_EQ(PushUnreadable(Graph.Source, Small, Second), S_OK);
    EXPECT_EQ(PushUnreadable(Graph.Source, Small, Second * 3 / 2), S_OK);
    EXPECT_TRUE(Graph.Sink.Frames.empty());
    // Four failures over one and a half seconds make a single event, not one for each frame.
    EXPECT_EQ(Graph.Events(), (Events{{EC_ERRORABORT, E_UNEXPECTED}}));

    // A frame that gets through ends the run of failures, so the next lasting one is reported
    // anew.
    ExpectCrop(Graph.Process(Small), Small);
    EXPECT_EQ(PushUnreadable(Graph.Source, Small, Second * 2), S_OK);
    EXPECT_EQ(PushUnreadable(Graph.Source, Small, Second * 4), S_OK);
    EXPECT_EQ(Graph.Events(), (Events{{EC_ERRORABORT, E_UNEXPECTED}}));
}

// Upstream, whose reconnection failed, goes on in the type that it had: the sample brings it back.
TEST_F(Streaming, AFailedReconnectionLeavesAnEarlierOnePending) {
    Graph.Start(VideoType(Small.Layout()));
    // No frame follows, so this change is still waiting for its first sample when the next
    // reconnection is tried.
    ASSERT_EQ(Graph.Source.Reconnect(VideoType(Large.Layout())), S_OK);
    Graph.Sink.Accepts = [](const AM_MEDIA_TYPE& type) { return LayoutOf(type).Width != 480; };
    EXPECT_NE(Graph.Source.Reconnect(VideoType(Usual(YV12, 480, 360))), S_OK);
    // The frame carries no type of its own from the test; it must be read as 400 × 300, neither as
    // the first size nor as the refused 480 × 360.
    ExpectCrop(Graph.Process(Large), Large);
}

// A type carried by a sample is followed on the streaming thread while upstream reconnects on another
// one: the second waits for the first, and both hold.
TEST_F(Streaming, MakesOneReconnectionAtATime) {
    Graph.Start(VideoType(Small.Layout()));
    Graph.Sink.Calls.clear();
    std::atomic<std::thread::id> streaming;
    std::promise<void> inside, release;
    const std::shared_future<void> released = release.get_future().share();
    // Needs no atomic: the comparison of thread ids comes first in the condition, so only the
    // streaming thread ever counts.
    int asked = 0;
    Graph.Sink.Accepts = [&](const AM_MEDIA_TYPE&) {
        // The streaming thread's second question comes from its reconnection in place.
        if (std::this_thread::get_id() == streaming.load() && ++asked == 2) {
            inside.set_value();
            // The limit lets the stream go on if the release never comes.
            released.wait_for(std::chrono::seconds(10));
        }
        return true;
    };
    auto pushed = std::async(std::launch::async, [&] {
        // Set before the push, or the sink would not recognize the thread when it asks.
        streaming = std::this_thread::get_id();
        return Graph.Source.Push(Large, VideoType(Large.Layout()));
    });
    // From here on the first reconnection is known to be halfway, so the second surely starts
    // during it.
    inside.get_future().wait();
    const TestFrame wide = TestFrame::Noise(Usual(YV12, 480, 360));
    auto reconnected =
        std::async(std::launch::async, [&] { return Graph.Source.Reconnect(VideoType(wide.Layout())); });
    // Time for the second to go as far as it may.
    EXPECT_EQ(reconnected.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    release.set_value();

    EXPECT_EQ(pushed.get(), S_OK);
    EXPECT_EQ(reconnected.get(), S_OK);
    // Two whole pairs, one after the other. Overlapping changes could show as two BeginFlush in a
    // row.
    EXPECT_EQ(Graph.Sink.Calls, "BeginFlush EndFlush BeginFlush EndFlush ");
    // Whether the pushed frame is lost to the second flush is a matter of timing, so quality
    // events are left out of the comparison.
    std::vector<long> codes;
    for (const auto& [code, first] : Graph.Events())
        if (code != EC_QUALITY_CHANGE)
            codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<long>{EC_VIDEO_SIZE_CHANGED, EC_VIDEO_SIZE_CHANGED}));
    // The lambda refers to locals of this test, while Graph belongs to the fixture and outlives
    // them.
    Graph.Sink.Accepts = {};
    EXPECT_EQ(Graph.Process(wide).Layout().Width, 480);
}

// Upstream's pin may go on with another connection, and needs its buffers for that.
TEST_F(Streaming, LeavesUpstreamsAllocatorToUpstream) {
    Graph.Start(VideoType(Small.Layout()));
    ASSERT_EQ(Query<IPinConnection>(Graph.Input.Get())->DynamicDisconnect(), S_OK);
    ComPtr<IMediaSample> sample;
    // An allocator that the filter had decommitted would refuse to give a buffer.
    EXPECT_EQ(Graph.Source.GetDeliveryBuffer(sample, nullptr, nullptr, 0), S_OK);
}

TEST_F(Streaming, DropsASampleShorterThanItsFrameOnEitherSide) {
    // One byte short of a large frame, 179,999 instead of 180,000, yet ample for a small one with
    // its 115,200. The first push thus fails on the input side only.
    Graph.Source.BufferSize = Large.Bytes().size() - 1;
    Graph.Start(VideoType(Large.Layout()));
    EXPECT_EQ(Graph.Source.Push(Large), S_OK);
    Graph.Source.Reconnect(VideoType(Small.Layout()));
    // Rows of 4096 need 4096 × 176 × 3 / 2 = 1,081,344 bytes, far beyond a buffer for 320 × 176,
    // so now the output side is short.
    Graph.Sink.SwitchTo(WithPicture(VideoType(Usual(YV12, 4096, 176)), {0, 0, 320, 176}));
    EXPECT_EQ(Graph.Source.Push(Small), S_OK);
    EXPECT_TRUE(Graph.Sink.Frames.empty());
}

TEST_F(Streaming, KeepsATypeThatCameWithAPrerollSample) {
    Graph.Start(VideoType(Small.Layout()));
    Graph.Sink.Inspect = [](IMediaSample& sample, const AM_MEDIA_TYPE&) {
        EXPECT_EQ(sample.IsPreroll(), S_OK);
    };
    MediaType large = VideoType(Large.Layout());
    // The type travels on a frame that is not meant to be shown; the filter must remember it all
    // the same.
    Graph.Source.Push(Large, [&](IMediaSample& sample) {
        sample.SetPreroll(TRUE);
        sample.SetMediaType(&large);
    });
    // The next frame is no preroll, and the check above would fail on it.
    Graph.Sink.Inspect = {};
    ExpectCrop(Graph.Process(Large), Large);
}

TEST_F(Streaming, PassesTimesFlagsAndEmptySamplesOn) {
    Graph.Start(VideoType(Small.Layout()));
    // Counts the visits, since the checks inside would pass unnoticed if no sample came.
    int seen = 0;
    Graph.Sink.Inspect = [&](IMediaSample& sample, const AM_MEDIA_TYPE&) {
        REFERENCE_TIME times[4];
        sample.GetTime(&times[0], &times[1]);
        sample.GetMediaTime(&times[2], &times[3]);
        EXPECT_TRUE(std::ranges::equal(times, std::array{10, 20, 3, 4}));
        EXPECT_EQ(sample.IsDiscontinuity(), S_OK);
        EXPECT_EQ(sample.IsSyncPoint(), S_FALSE);
        EXPECT_EQ(sample.GetActualDataLength(), 0);
        ++seen;
    };
    Graph.Source.Push(Small, [](IMediaSample& sample) {
        REFERENCE_TIME times[] = {10, 20, 3, 4};
        sample.SetTime(&times[0], &times[1]);
        sample.SetMediaTime(&times[2], &times[3]);
        sample.SetDiscontinuity(TRUE);
        sample.SetSyncPoint(FALSE);
        // A length of zero is not a short frame: the sample goes on without a picture, with its
        // times and flags.
        sample.SetActualDataLength(0);
    });
    EXPECT_EQ(seen, 1);
}

TEST_F(Streaming, PassesSegmentsFlushesAndTheEndOn) {
    Graph.Start(VideoType(Small.Layout()));
    Graph.Input->BeginFlush();
    // S_FALSE is the usual answer during a flush and tells upstream to stop sending.
    EXPECT_EQ(Graph.Source.Push(Small), S_FALSE);
    Graph.Input->EndFlush();
    Graph.Input->NewSegment(1, 2, 0.5);
    Graph.Input->EndOfStream();
    const std::string calls = "BeginFlush EndFlush (1, 2, 0.5) EndOfStream ";
    EXPECT_EQ(Graph.Sink.Calls, calls);

    // An event that is registered takes the end of the stream instead.
    const auto connection = Query<IPinConnection>(Graph.Input.Get());
    const KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // A null event registers nothing, so the end of the stream would still go downstream.
    EXPECT_EQ(connection->NotifyEndOfStream(nullptr), S_FALSE);
    EXPECT_EQ(connection->NotifyEndOfStream(event.get()), S_OK);
    Graph.Input->EndOfStream();
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0);
    // Unchanged: the second end of the stream reached the event and not the sink.
    EXPECT_EQ(Graph.Sink.Calls, calls);

    Graph.Control->Stop();
    // Stopping a filter that has already stopped is no error.
    EXPECT_EQ(Graph.Filter->Stop(), S_OK);
    EXPECT_TRUE(FAILED(Graph.Source.Push(Small)));
}

TEST_F(Streaming, SkipsForALateRendererWithoutLosingAType) {
    Graph.Start(VideoType(Small.Layout()));
    // Frames of 100 ns, which no transform can keep up with.
    MediaType large = VideoType(Large.Layout());
    const auto brief = [&](IMediaSample& sample) {
        REFERENCE_TIME start = 0, stop = 1;
        sample.SetTime(&start, &stop);
        sample.SetMediaType(&large);
    };
    Graph.Process(Small);
    Graph.Sink.Frames.clear();
    // Asks for half the rate, 500 in a thousand, and reports a lateness of 2 units, which is also
    // to reach the source.
    EXPECT_EQ(Query<IQualityControl>(Graph.Output.Get())->Notify(nullptr, {Famine, 500, 2, 0}), S_OK);
    EXPECT_EQ(Graph.Source.ReportedLateness, 2);
    Graph.Source.Push(Large, brief);
    EXPECT_TRUE(Graph.Sink.Frames.empty());
    // The skipped frame was the only one to carry the new type. Were the type skipped with it,
    // this frame would be cropped as a small one.
    ExpectCrop(Graph.Process(Large), Large);
}

TEST_F(Streaming, ABlockedRendererHoldsUpNoSetterReconnectionFlushOrStop) {
    Graph.Start(VideoType(Small.Layout()));
    // Holds one frame inside the sink, runs the action meanwhile and returns what upstream got for
    // that frame. Waiting until the sink is blocked ensures that the action cannot come before the
    // frame. The action must free the sink, or the last line waits for good.
    const auto whileBlocked = [&](auto action) {
        Graph.Sink.Block();
        auto pushed = std::async(std::launch::async, [&] { return Graph.Source.Push(Large); });
        Graph.Sink.WaitUntilBlocked();
        EXPECT_EQ(Graph.Settings->SetQualityLevel(0), S_OK);
        action();
        return pushed.get();
    };
    // Upstream must not take the filter's own flush for a request to stop.
    EXPECT_EQ(whileBlocked([&] { EXPECT_EQ(Graph.Source.Reconnect(VideoType(Large.Layout())), S_OK); }),
              S_OK);
    // This flush is upstream's own, so here S_FALSE is right.
    EXPECT_EQ(whileBlocked([&] { Graph.Input->BeginFlush(); }), S_FALSE);
    Graph.Input->EndFlush();
    ExpectCrop(Graph.Process(Large), Large);
    whileBlocked([&] { EXPECT_EQ(Graph.Control->Stop(), S_OK); });
}

TEST_F(Streaming, AFlushThatStopCutShortDoesNotSwallowTheNext) {
    Graph.Start(VideoType(Small.Layout()));
    Graph.Input->BeginFlush();
    Graph.Control->Stop();
    Graph.Control->Run();
    ASSERT_EQ(Graph.Source.Reconnect(VideoType(Large.Layout())), S_OK);
    // The first BeginFlush has no end, as Stop came between. The pair after it belongs to the
    // reconnection; a flush still thought to be under way would have suppressed it.
    EXPECT_EQ(Graph.Sink.Calls, "BeginFlush BeginFlush EndFlush ");
}

TEST_F(Streaming, SendsThePaletteOfEachQuantizedFrame) {
    TestFrame flat(Usual(RGB32, 320, 240));
    Graph.Start(VideoType(flat.Layout()), RGB8);
    // Looks the first pixel up in the palette that came with its frame. An index with the palette
    // of an earlier frame would give the wrong grey.
    const auto colorOf = [&](std::uint8_t grey) {
        std::ranges::fill(flat.Bytes(), grey);
        const TestFrame arrived = Graph.Process(flat);
        return arrived.Colors[arrived.Bytes()[0]];
    };
    EXPECT_EQ(colorOf(0x31), 0x313131u);
    EXPECT_EQ(colorOf(0x72), 0x727272u);
    // The change comes in mid-stream, and black and white then test both ends of the range.
    Graph.Settings->SetOutputQuantizationType(1);
    EXPECT_EQ(colorOf(0xFF), 0xFFFFFFu);
    EXPECT_EQ(colorOf(0x00), 0x000000u);
}

}  // namespace
}  // namespace framclip::test
