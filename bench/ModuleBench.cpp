// Whole frames through Framclip.ax in the system's graph. The source sends one sample again and again and
// the sink never looks at it, so that only the filter is timed; the floor is what the same graph costs a
// frame without it.
#include <algorithm>
#include <stdexcept>

#include "bench/WholeFrames.h"
#include "tests/support/windows/TestGraph.h"

namespace framclip::bench {
namespace {

class Stream {
public:
    Stream(const Scenario& scenario, bool threads) {
        const auto picture = Picture(FormatCode::YV12, scenario.Input);
        FGraph.Settings->SetCropType(static_cast<int>(scenario.Crop));
        if (scenario.ResizeToScreen) {
            FGraph.Settings->SetResizeToScreenDimensions(true);
            FGraph.Settings->SetResizeMethod(static_cast<int>(ResizeMethod::Lanczos3));
        }
        FGraph.Settings->SetUseMultithreading(threads);
        FGraph.Settings->SetThreadsPerProcessor(ThreadsPerProcessorFor(scenario));
        FGraph.Sink.Inspect = [this](IMediaSample&, const AM_MEDIA_TYPE&) { FArrived = true; };
        FGraph.Source.BufferSize = static_cast<long>(picture->Bytes().size());
        FGraph.Start(test::VideoType(picture->Layout(), Widescreen), scenario.Format);
        if (test::LayoutOf(FGraph.Sink.CurrentMediaType()).Extent() != scenario.Output)
            throw std::logic_error("The module does not offer the scenario's frame");

        Require(FGraph.Source.GetDeliveryBuffer(FSample, nullptr, nullptr, 0), "Getting a sample");
        if (FSample->GetSize() < static_cast<long>(picture->Bytes().size()))
            throw std::logic_error("The source's samples are too small for the scenario's frame");
        BYTE* data;
        FSample->GetPointer(&data);
        std::ranges::copy(picture->Bytes(), data);
        FSample->SetActualDataLength(picture->Bytes().size());
    }

    void SendFrame() {
        FGraph.Source.Deliver(*FSample.Get());
        if (!std::exchange(FArrived, false))
            throw std::logic_error("The module dropped a frame");
    }

private:
    test::PrivateUser FUser;
    test::TestGraph FGraph;
    ComPtr<IMediaSample> FSample;
    bool FArrived = false;
};

Work ThroughModule(const Scenario& scenario, bool threads) {
    return [stream = std::make_shared<Stream>(scenario, threads)] { stream->SendFrame(); };
}

// The source connected straight to the sink, taking each frame's sample from the sink's allocator as the
// filter's output does: one buffer that holds the frame at 32 bits per pixel, whatever its format.
class Floor {
public:
    explicit Floor(const FrameLayout& frame) : FBytes(static_cast<long>(frame.ImageSize())) {
        Require(CreateInProcess(CLSID_FilterGraph, FGraph), "Making a graph");
        FGraph->AddFilter(FSource.Get(), L"Source");
        FGraph->AddFilter(FSink.Get(), L"Sink");
        FSink->ThePin.Inspect = [this](IMediaSample&, const AM_MEDIA_TYPE&) { FArrived = true; };
        FSource->ThePin.BufferSize = static_cast<long>(DIBImageSize(frame.Width, frame.Height, 32));
        const MediaType type = test::VideoType(frame);
        Require(FGraph->ConnectDirect(&FSource->ThePin, &FSink->ThePin, &type),
                "Connecting the source to the sink");
        Require(Query<IMediaControl>(FGraph.Get())->Run(), "Running");
    }
    ~Floor() {
        Query<IMediaControl>(FGraph.Get())->Stop();
        FGraph->RemoveFilter(FSink.Get());
        FGraph->RemoveFilter(FSource.Get());
    }

    void SendFrame() {
        ComPtr<IMediaSample> sample;
        Require(FSource->ThePin.GetDeliveryBuffer(sample, nullptr, nullptr, 0), "Getting a sample");
        sample->SetActualDataLength(FBytes);
        FSource->ThePin.Deliver(*sample.Get());
        if (!std::exchange(FArrived, false))
            throw std::logic_error("The sink missed a frame");
    }

private:
    ComApartment FApartment;
    ComPtr<IGraphBuilder> FGraph;
    const ComPtr<test::TestSource> FSource = Make<test::TestSource>();
    const ComPtr<test::TestSink> FSink = Make<test::TestSink>();
    const long FBytes;
    bool FArrived = false;
};

// The crop's output frame; the floor is alike for any other, as no byte of it is touched.
const Contestant TheFloor{"Module: the source straight to the sink, YV12 1440 × 1080", []() -> Work {
                              const FrameLayout frame{FormatCode::YV12, 1440, 1080, true};
                              return [floor = std::make_shared<Floor>(frame)] { floor->SendFrame(); };
                          }};

const Section Module(0, [] {
    Compare(TheFloor.Name, TheFloor, Memcpy(FormatCode::YV12, FullHD), NoTarget);
    AddWholeFrames("Module", ThroughModule, TheFloor);
});

}  // namespace
}  // namespace framclip::bench
