// The filter: a COM shell around the collaborators that do its work.
#pragma once

#include "filter/Negotiator.h"
#include "filter/SampleProcessor.h"
#include "filter/Surroundings.h"
#include "platform/dshow/ClassFactory.h"
#include "platform/dshow/MessageWait.h"
#include "platform/dshow/VideoTransformFilter.h"
#include "platform/os/GdiPlus.h"

namespace framclip {

extern const FactoryTemplate FilterTemplate;

class TFramclipper final : public Implements<TBCVideoTransformFilter, ISpecifyPropertyPages> {
public:
    explicit TFramclipper(IUnknown* outer);

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP GetPages(CAUUID* pages) override;

    // Gives the output the type that the settings make of the input now. Only while stopped. S_OK once the
    // output has the type, once the graph has taken a request to connect the pins anew with it, which it
    // may carry out later, or with the pins apart, whose next connection takes the settings where it takes a
    // type that the output offers (none given, or a partial one); one with a type that the output had in
    // force or asked for before keeps the crop that the type was built with. Waits for the graph's work for
    // an earlier call, and for another caller, no longer than the graph's patience (GraphRequest) from the
    // start of the call: VFW_E_WRONG_STATE if they are not done by then, while the graph may yet connect the
    // pins that it parted with an earlier type, and at once on a thread that is in this call already. The
    // settings stay as they are either way.
    HRESULT ReconnectOutput();

private:
    HRESULT CheckConnect(PIN_DIRECTION direction) override;
    HRESULT CheckInputType(const AM_MEDIA_TYPE& type) override;
    HRESULT CheckTransform(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) override;
    HRESULT CheckOutputFollows(const AM_MEDIA_TYPE& input) override;
    HRESULT GetMediaType(int position, MediaType& type) override;
    HRESULT CompleteConnect(PIN_DIRECTION direction) override;
    void BreakConnect(PIN_DIRECTION direction) override;
    void LookAround(PIN_DIRECTION direction) noexcept override;
    void Connected(PIN_DIRECTION direction, HRESULT result) noexcept override;
    HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) override;
    HRESULT InputTypeChanged(const AM_MEDIA_TYPE& type, bool& outputKept) override;
    void OutputReconnectedByGraph(HRESULT result, const std::optional<PinConnection>& broken) override;

    HRESULT SampleTypeChanged(PIN_DIRECTION direction) override;
    HRESULT Transform(IMediaSample& input, IMediaSample& output) override;
    void StopStreaming() override;

    // What became of an attempt to give the output a new shape in place.
    struct OutputChange {
        HRESULT Result = S_OK;  // A failure, never S_FALSE, unless the output has the type.
        MediaType Type;         // The type that it was to have.
        bool Recorded = false;  // The filter follows the new type: something has changed.
        bool RefusedInPlace = false;
    };
    // The streaming thread may not wait for a change on another thread: `mayWait` false.
    static constexpr bool MayWait = true;
    OutputChange ReconnectOutputPin(const AM_MEDIA_TYPE& input, const CropGeometry& geometry, bool mayWait);
    // The output type that the current output format and `geometry` make of `input`; none without a
    // workable output.
    std::optional<MediaType> ChangedOutputType(const AM_MEDIA_TYPE& input, const CropGeometry& geometry);
    // Tells the graph the new size, or that the output changed and then failed. A change that was declined
    // left the stream as it was, and is no news.
    HRESULT Announce(const OutputChange& change, const CropGeometry& geometry);
    void AnnounceSize(const CropGeometry& geometry);
    void RestoreOutput(const PinConnection& connection);

    // While one is under way on a thread, a pair of types has only to be compatible there; every other
    // thread's checks stay whole. The streaming thread and an application thread may each be making one.
    using Threads = Locked<std::vector<DWORD>>;
    class TypeChange {
    public:
        explicit TypeChange(Threads& changing);
        TypeChange(const TypeChange&) = delete;
        TypeChange& operator=(const TypeChange&) = delete;
        ~TypeChange();

    private:
        Threads& FChanging;
    };
    bool ChangingTypeHere();

    // The geometry that each of the last few types asked of the graph, agreed in place, or in force when a
    // disconnection broke it, was built from: the graph's connection, or one that puts the old one back, may
    // come after the settings or the input have moved on.
    struct Shape {
        MediaType Type;
        CropGeometry Geometry;
    };
    void RememberShape(const AM_MEDIA_TYPE& type, const CropGeometry& geometry);
    std::optional<CropGeometry> ShapeOf(const AM_MEDIA_TYPE& type);

    GdiPlusSession FGdiPlus;  // Keeps the library up while resizers come and go.
    SharedState FState;
    Negotiator FNegotiator{FState};
    Surroundings FSurroundings{*this, FState};
    SubtitleControl FSubtitles;
    SampleProcessor FProcessor{FState, Output(), FSubtitles};
    const std::unique_ptr<TBCUnknown> FSettingsInterface;
    const std::unique_ptr<TBCUnknown> FPersistStream;
    Threads FTypeChanges;
    Locked<std::vector<Shape>> FShapes;
    // Held by ReconnectOutput from start to end, so that a second caller waits while the first one's type
    // is built and handed on, and while the graph is at work for it, delivering the messages sent to it.
    // Nothing that the graph calls takes it.
    MessageTurn FReconnectionTurn;
};

}  // namespace framclip
