// Whole frames through Framclip.ax in the system's graph. The source sends one sample again and again and
// the sink never looks at it, so that only the filter is timed.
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

const Section Module(0, [] { AddWholeFrames("Module", ThroughModule); });

}  // namespace
}  // namespace framclip::bench
