#pragma once

#include "platform/dshow/TransformFilter.h"

namespace framclip {

// Makes one output sample of each input sample, and skips samples when that helps a late renderer.
class TBCVideoTransformFilter : public TBCTransformFilter {
public:
    using TBCTransformFilter::TBCTransformFilter;

    HRESULT Receive(IMediaSample& sample) override;
    void AlterQuality(const Quality& quality) override { FLateness = quality.Late; }
    void Flushed() override { FLateness = 0; }

protected:
    // A sample has brought a type, which is now its pin's. Called even if the sample is then skipped. For
    // the input no output sample is held yet, so the output may be reconnected.
    virtual void SampleTypeChanged(PIN_DIRECTION direction) = 0;
    // S_OK delivers the output sample and S_FALSE drops it.
    virtual HRESULT Transform(IMediaSample& input, IMediaSample& output) = 0;

    void StartStreaming() override;

private:
    void TakeCarriedType(IMediaSample& sample, TBCBasePin& pin, PIN_DIRECTION direction);
    bool ShouldSkipFrame(IMediaSample& sample);
    HRESULT InitializeOutputSample(IMediaSample& input, ComPtr<IMediaSample>& output);
    HRESULT Skip();

    // Times are in units of 100 ns.
    std::atomic<REFERENCE_TIME> FLateness = 0;
    REFERENCE_TIME FAverageTransformTime = 0;
    bool FSampleSkipped = false;
    bool FQualityChanged = false;
};

}  // namespace framclip
