#pragma once

#include "filter/FilterState.h"
#include "filter/SubtitleControl.h"
#include "filter/core/FramePipeline.h"
#include "platform/dshow/TransformPins.h"

namespace framclip {

// The streaming thread's side of the filter: takes samples through the pipeline. Used only with the
// receive lock held.
class SampleProcessor {
public:
    SampleProcessor(SharedState& state, TBCTransformOutputPin& pin, SubtitleControl& subtitles)
        : FState(state), FPin(pin), FSubtitles(subtitles) {}

    // S_FALSE drops the frame: there is no geometry for its type, or a buffer is too short. After a failure
    // the next frame tries again.
    HRESULT Transform(IMediaSample& input, IMediaSample& output);

    void StopThreads() { FPipeline.StopThreads(); }

private:
    HRESULT DoProcessFrame(IMediaSample& input, IMediaSample& output);
    // Brings the pipeline and the subtitles up to date. Nothing when there is no way to make a frame.
    std::optional<FrameModes> ApplySettings();
    void AttachPalette(IMediaSample& output, const Palette& colors, bool evenIfKnown);

    SharedState& FState;
    TBCTransformOutputPin& FPin;
    SubtitleControl& FSubtitles;
    FramePipeline FPipeline;
    std::optional<Palette> FKnownPalette;  // Downstream has this one already.
};

}  // namespace framclip
