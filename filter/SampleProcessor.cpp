/*
 * Takes samples one at a time through the pipeline: copies times and flags, sets the pipeline up
 * again if the shared state asks for it, and has the picture made in the output buffer. The state
 * is locked only while it is copied or its flag is changed, not while the pipeline works. If the
 * pipeline has an output palette, it travels downstream in a media type on the sample.
 */
#include "filter/SampleProcessor.h"

#include <array>

#include "filter/VideoTypes.h"

namespace framclip {
namespace {

void CopyTimes(IMediaSample& input, IMediaSample& output) {
    REFERENCE_TIME start, stop;
    switch (input.GetTime(&start, &stop)) {
    case S_OK: output.SetTime(&start, &stop); break;
    case VFW_S_NO_STOP_TIME: output.SetTime(&start, nullptr); break;
    // Absent times are cleared explicitly, because samples are reused and could still carry
    // earlier ones.
    case VFW_E_SAMPLE_TIME_NOT_SET: output.SetTime(nullptr, nullptr); break;
    }
    switch (input.GetMediaTime(&start, &stop)) {
    case S_OK: output.SetMediaTime(&start, &stop); break;
    case VFW_E_MEDIA_TIME_NOT_SET: output.SetMediaTime(nullptr, nullptr); break;
    }
}

HRESULT CopySampleProperties(IMediaSample& input, IMediaSample& output) {
    CopyTimes(input, output);
    constexpr std::array Flags = {
        std::pair{&IMediaSample::IsSyncPoint, &IMediaSample::SetSyncPoint},
        std::pair{&IMediaSample::IsPreroll, &IMediaSample::SetPreroll},
        std::pair{&IMediaSample::IsDiscontinuity, &IMediaSample::SetDiscontinuity},
    };
    for (const auto& [is, set] : Flags) {
        const HRESULT answer = (input.*is)();
        // S_OK means yes and S_FALSE no; any other answer is a failure and ends the frame.
        if (answer != S_OK && answer != S_FALSE)
            return E_UNEXPECTED;
        (output.*set)(answer == S_OK);
    }
    return S_OK;
}

// Empty when the sample has none to give.
std::span<std::uint8_t> BufferOf(IMediaSample& sample) {
    BYTE* data = nullptr;
    const long size = sample.GetSize();
    if (FAILED(sample.GetPointer(&data)) || !data || size < 0)
        return {};
    return {data, static_cast<std::size_t>(size)};
}

}  // namespace

HRESULT SampleProcessor::Transform(IMediaSample& input, IMediaSample& output) {
    const HRESULT result = Guarded([&] { return DoProcessFrame(input, output); });
    // Reached after a dropped or failed frame as well.
    FState.EndFrame();
    return result;
}

HRESULT SampleProcessor::DoProcessFrame(IMediaSample& input, IMediaSample& output) {
    if (const HRESULT result = CopySampleProperties(input, output); FAILED(result))
        return result;
    // Preroll is not shown, so its properties are enough. Changed settings wait for the next frame
    // that needs a picture.
    if (input.IsPreroll() == S_OK)
        return S_OK;
    const auto modes = ApplySettings();
    if (!modes)
        return S_FALSE;
    if (input.GetActualDataLength() == 0)
        return output.SetActualDataLength(0);

    if (!FPipeline.ProcessFrame(BufferOf(input), BufferOf(output), *modes))
        return S_FALSE;
    if (const Palette* colors = FPipeline.OutputPalette())
        AttachPalette(output, *colors, FPipeline.Quantizes() && !UsesHalftonePalette(modes->Quantization));
    output.SetActualDataLength(FPipeline.OutputSize());
    return S_OK;
}

std::optional<FrameModes> SampleProcessor::ApplySettings() {
    FrameModes modes;
    std::optional<PipelineSetup> setup;
    {
        const auto state = FState.Lock();
        // Has to come before the input, output and geometry are dereferenced below.
        if (!state->CanStream())
            return std::nullopt;
        modes = {state->Settings.Dithering, state->Settings.Quantization};
        if (state->SettingsApplied)
            return modes;
        setup = {state->Settings, *state->Input, *state->Output, *state->Geometry};
        // Set now, so that a change made while the pipeline prepares is not lost.
        state->SettingsApplied = true;
    }

    // A new setup may bring another output type, so the next palette is compared with the pin's
    // type again.
    FKnownPalette.reset();
    try {
        FPipeline.ApplySettings(*setup);
    } catch (...) {
        FState.Lock()->SettingsApplied = false;
        throw;
    }
    // Comes after the pipeline has accepted the setup; if that throws, the subtitles stay as they
    // were.
    FSubtitles.Steer(setup->Geometry, setup->Settings);
    return modes;
}

// A palette travels in a media type. If downstream declines it, the sample goes without.
void SampleProcessor::AttachPalette(IMediaSample& output, const Palette& colors, bool evenIfKnown) {
    if (!evenIfKnown && colors == FKnownPalette)
        return;
    const MediaType current = FPin.CurrentMediaType();
    MediaType type = current;
    WritePalette(type, colors);
    // After a reset the pin's type may already hold these colors. Then nothing is sent, and they
    // are only noted as known.
    if (evenIfKnown || !SameMediaType(type, current)) {
        // The pin takes the type only after downstream and the sample have accepted it. On a
        // refusal the known palette stays unchanged, so a later frame asks again.
        if (FPin.QueryAcceptDownstream(type) != S_OK || FAILED(output.SetMediaType(&type)))
            return;
        FPin.SetMediaType(type);
    }
    FKnownPalette = colors;
}

}  // namespace framclip
