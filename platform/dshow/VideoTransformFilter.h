#pragma once

#include <limits>

#include "platform/dshow/TransformFilter.h"

namespace framclip {

// Makes one output sample of each input sample, and skips samples when that helps a late renderer.
class TBCVideoTransformFilter : public TBCTransformFilter {
public:
    using TBCTransformFilter::TBCTransformFilter;

    HRESULT Receive(IMediaSample& sample) override;
    void AlterQuality(const Quality& quality) override { FLateness = quality.Late; }
    void Flushed() override;

protected:
    // A sample has brought a type, which is now its pin's. Called even if the sample is then skipped. For
    // the input no output sample is held yet, so the output may be reconnected. S_OK goes on with the
    // sample, S_FALSE drops it and has a later sample bring the input's type again, and a failure,
    // VFW_E_TYPE_NOT_ACCEPTED above all, ends the stream.
    virtual HRESULT SampleTypeChanged(PIN_DIRECTION direction) = 0;
    // S_OK delivers the output sample and S_FALSE drops it. So does a failure, which upstream never sees;
    // when every frame fails for a second of the stream, the graph is told once.
    virtual HRESULT Transform(IMediaSample& input, IMediaSample& output) = 0;

    void StartStreaming() override;

private:
    HRESULT TakeCarriedType(IMediaSample& sample, TBCBasePin& pin, PIN_DIRECTION direction);
    HRESULT Refuse(HRESULT failure);
    HRESULT Drop(IMediaSample& sample, HRESULT failure);
    // After a frame that worked, or a flush: the next failure starts a new count.
    void ForgetFailures();
    bool ShouldSkipFrame(IMediaSample& sample);
    HRESULT InitializeOutputSample(IMediaSample& input, ComPtr<IMediaSample>& output);
    HRESULT Skip();

    // Times are in units of 100 ns.
    std::atomic<REFERENCE_TIME> FLateness = 0;
    REFERENCE_TIME FAverageTransformTime = 0;
    bool FSampleSkipped = false;
    bool FQualityChanged = false;
    // The time of the first of the frames that have failed in a row. A flush forgets it, on any thread.
    static constexpr REFERENCE_TIME NotFailing = std::numeric_limits<REFERENCE_TIME>::min();
    std::atomic<REFERENCE_TIME> FFailingSince = NotFailing;
    std::atomic<bool> FFailureReported = false;
};

}  // namespace framclip
