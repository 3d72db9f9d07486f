// Whole frames through the filter's pipeline, without the COM shell around it.
#include <stdexcept>

#include "bench/WholeFrames.h"
#include "filter/core/FramePipeline.h"

namespace framclip::bench {
namespace {

// Draws the input and shapes the output once, then returns a closure that turns the one into the
// other on every call. The closure shares ownership of the pipeline and both buffers, so they
// outlive this function.
Work ThroughPipeline(const Scenario& scenario, bool threads) {
    const auto from = Picture(FormatCode::YV12, scenario.Input);
    const auto to = std::make_shared<FrameBuffer>();
    to->Reshape(
        {scenario.Format, scenario.Output.Width, scenario.Output.Height, IsYUVFormat(scenario.Format)});

    PipelineSetup setup;
    setup.Settings.Crop = scenario.Crop;
    setup.Settings.UseMultithreading = threads;
    setup.Settings.ThreadsPerProcessor = ThreadsPerProcessorFor(scenario);
    setup.Settings.ResizeToScreen = scenario.ResizeToScreen;
    setup.Settings.ResizeResampleFilter = ResizeMethod::Lanczos3;
    setup.Input = {from->Layout(), Rect::Of(scenario.Input), Widescreen.Width, Widescreen.Height};
    setup.Output = {to->Layout(), Rect::Of(scenario.Output)};
    // Reads the input shape and the settings, so both must be filled in before this line.
    setup.Geometry = ComputeGeometry(setup.Input.Shape(), setup.Settings, {FullHD, {96, 96}}, false).value();

    const auto pipeline = std::make_shared<FramePipeline>();
    pipeline->ApplySettings(setup);
    const FrameModes modes{setup.Settings.Dithering, setup.Settings.Quantization};
    const auto work = [=] { return pipeline->ProcessFrame(from->Bytes(), to->Bytes(), modes); };
    // Runs one frame as a check, so that a wrong size or a failed frame throws here and is never
    // timed. A size mismatch throws before any frame is processed.
    if (setup.Geometry.Output.Extent != scenario.Output || !work())
        throw std::logic_error("The pipeline does not make the scenario's frame");
    return work;
}

const Section Pipeline(40, [] { AddWholeFrames("Pipeline", ThroughPipeline); });

}  // namespace
}  // namespace framclip::bench
