// The filter: a COM shell around the collaborators that do its work.
#pragma once

#include "filter/Negotiator.h"
#include "filter/SampleProcessor.h"
#include "filter/Surroundings.h"
#include "platform/dshow/ClassFactory.h"
#include "platform/dshow/VideoTransformFilter.h"
#include "platform/os/GdiPlus.h"

namespace framclip {

extern const FactoryTemplate FilterTemplate;

class TFramclipper final : public Implements<TBCVideoTransformFilter, ISpecifyPropertyPages> {
public:
    explicit TFramclipper(IUnknown* outer);

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP GetPages(CAUUID* pages) override;

    // Gives the output the type that the settings make of the input now. Only while stopped.
    HRESULT ReconnectOutput();

private:
    HRESULT CheckConnect(PIN_DIRECTION direction) override;
    HRESULT CheckInputType(const AM_MEDIA_TYPE& type) override;
    HRESULT CheckTransform(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) override;
    HRESULT GetMediaType(int position, MediaType& type) override;
    HRESULT CompleteConnect(PIN_DIRECTION direction) override;
    void BreakConnect(PIN_DIRECTION direction) override;
    HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) override;
    HRESULT InputTypeChanged(const AM_MEDIA_TYPE& type) override;

    HRESULT SampleTypeChanged(PIN_DIRECTION direction) override;
    HRESULT Transform(IMediaSample& input, IMediaSample& output) override;
    void StartStreaming() override;
    void StopStreaming() override;

    void RestoreOutput(IPin& downstream, const AM_MEDIA_TYPE& type, const CropGeometry& geometry);
    // Tells the graph the new size, or that playback cannot go on.
    HRESULT Announce(HRESULT result, const CropGeometry& geometry);
    // In place. The streaming thread may not wait for a change on another thread. When downstream takes
    // the type but not on the connection that stands, `refusedInPlace` gets it.
    static constexpr bool MayWait = true;
    HRESULT ReconnectOutputPin(const AM_MEDIA_TYPE& input, const CropGeometry& geometry, bool mayWait,
                               std::optional<MediaType>* refusedInPlace = nullptr);

    GdiPlusSession FGdiPlus;  // Keeps the library up while resizers come and go.
    SharedState FState;
    Negotiator FNegotiator{FState};
    Surroundings FSurroundings{*this, FState};
    SubtitleControl FSubtitles;
    SampleProcessor FProcessor{FState, Output(), FSubtitles};
    const std::unique_ptr<TBCUnknown> FSettingsInterface;
    const std::unique_ptr<TBCUnknown> FPersistStream;
    std::atomic<bool> FTypeChangeInProgress = false;
};

}  // namespace framclip
