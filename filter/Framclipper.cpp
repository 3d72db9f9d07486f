#include "filter/Framclipper.h"

#include "filter/IFramclipper.h"
#include "filter/PersistStream.h"
#include "filter/RegistryStore.h"
#include "filter/SettingsInterface.h"
#include "filter/VideoTypes.h"

namespace framclip {

TFramclipper::TFramclipper(IUnknown* outer)
    : Implements(outer, CLSID_Framclipper),
      FSettingsInterface(MakeSettingsInterface(*this, FState)),
      FPersistStream(MakePersistStream(*this, FState)) {
    const auto state = FState.Lock();
    state->Settings = LoadRegistrySettings();
    // Completes the key, so that every value is there to be edited. The filter works without it too.
    SaveRegistrySettings(state->Settings);
}

HRESULT TFramclipper::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (iid == __uuidof(IFramclipper))
        return FSettingsInterface->NonDelegatingQueryInterface(iid, out);
    if (iid == IID_IPersist || iid == IID_IPersistStream)
        return FPersistStream->NonDelegatingQueryInterface(iid, out);
    return Implements::NonDelegatingQueryInterface(iid, out);
}

STDMETHODIMP TFramclipper::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    const HRESULT result = Implements::JoinFilterGraph(graph, name);
    Guarded([&] {
        FSurroundings.Autoload();
        return S_OK;
    });
    return result;
}

STDMETHODIMP TFramclipper::GetPages(CAUUID* pages) {
    if (!pages)
        return E_POINTER;
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
    pages->cElems = pages->pElems ? 1 : 0;
    if (!pages->pElems)
        return E_OUTOFMEMORY;
    *pages->pElems = CLSID_FramclipperPropertyPage;
    return S_OK;
}

// ---- Connecting

HRESULT TFramclipper::CheckConnect(PIN_DIRECTION direction) {
    const bool refused = direction == PINDIR_INPUT && FSurroundings.ShouldRefuseConnection();
    return refused ? VFW_E_TYPE_NOT_ACCEPTED : S_OK;
}

HRESULT TFramclipper::CheckInputType(const AM_MEDIA_TYPE& type) {
    return FNegotiator.CheckInputType(type);
}

HRESULT TFramclipper::CheckTransform(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) {
    if (FTypeChangeInProgress)
        return Negotiator::CheckCompatible(input, output);
    return FNegotiator.CheckTransform(input, output, Input().IsConnected() && Output().IsConnected());
}

HRESULT TFramclipper::GetMediaType(int position, MediaType& type) {
    if (!Input().IsConnected())
        return E_UNEXPECTED;
    return FNegotiator.EnumerateOutputType(Input().CurrentMediaType(), position, type);
}

HRESULT TFramclipper::CompleteConnect(PIN_DIRECTION direction) {
    if (direction == PINDIR_INPUT) {
        FNegotiator.RecordInputType(Input().CurrentMediaType());
        FSurroundings.InputConnected();
        return S_OK;
    }
    const auto geometry = FNegotiator.PlanGeometry(Input().CurrentMediaType());
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;
    FNegotiator.RecordOutputType(Output().CurrentMediaType(), *geometry);

    // Already now, for a companion draws on the first frame before that reaches this filter.
    const FramclipperSettings settings = FState.Lock()->Settings;
    FSubtitles.Find(Graph().Get());
    FSubtitles.Steer(*geometry, settings);
    if (State() == State_Stopped)
        FSubtitles.Forget();
    return S_OK;
}

void TFramclipper::BreakConnect(PIN_DIRECTION direction) {
    FNegotiator.BreakConnect(direction);
}

// Room for 32 bits per pixel whatever the format, so that a renderer may switch formats later.
HRESULT TFramclipper::DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) {
    const auto format = ReadOutputFormat(Output().CurrentMediaType());
    if (!Input().IsConnected() || !format)
        return E_UNEXPECTED;
    properties.cBuffers = 1;
    properties.cbBuffer = DIBImageSize(format->Layout.Width, format->Layout.Height, 32);

    ALLOCATOR_PROPERTIES granted{};
    if (const HRESULT result = allocator.SetProperties(&properties, &granted); FAILED(result))
        return result;
    return granted.cBuffers < properties.cBuffers || granted.cbBuffer < properties.cbBuffer ? E_FAIL : S_OK;
}

// ---- Changing types

HRESULT TFramclipper::InputTypeChanged(const AM_MEDIA_TYPE& type) {
    const auto geometry = FNegotiator.PlanGeometry(type);
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;
    return Announce(ReconnectOutputPin(type, *geometry, MayWait), *geometry);
}

HRESULT TFramclipper::ReconnectOutput() {
    // Taken first and held to the end, so that a call on another thread waits for this one to be done
    // with the graph.
    std::scoped_lock reconnection(Output().ReconnectionLock());
    std::unique_lock lock(FilterLock());
    if (State() != State_Stopped)
        return E_UNEXPECTED;
    if (!Input().IsConnected() || !Output().IsConnected())
        return S_OK;
    const MediaType input = Input().CurrentMediaType();
    const auto geometry = FNegotiator.PlanGeometry(input);
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;

    // Some renderers take no new type on a connection that stands, and while stopped need none.
    std::optional<MediaType> refused;
    HRESULT result = ReconnectOutputPin(input, *geometry, MayWait, &refused);
    if (refused) {
        const MediaType previous = Output().CurrentMediaType();
        const auto kept = FState.Lock()->Geometry;
        const auto downstream = Output().Peer();
        // The graph calls the pins, which take this lock, while it holds a lock of its own.
        lock.unlock();
        result = Output().ReconnectThroughGraph(*refused);
        if (FAILED(result) && !Output().IsConnected() && kept)
            RestoreOutput(*downstream.Get(), previous, *kept);
    }
    return Announce(result, *geometry);
}

// After a failed reconnection, the output goes back to what it was, and frames go on as before.
void TFramclipper::RestoreOutput(IPin& downstream, const AM_MEDIA_TYPE& type, const CropGeometry& geometry) {
    const auto graph = Graph();
    FTypeChangeInProgress = true;
    const HRESULT result = graph.Get() ? graph->ConnectDirect(&Output(), &downstream, &type) : E_UNEXPECTED;
    FTypeChangeInProgress = false;
    if (SUCCEEDED(result))
        FNegotiator.RecordOutputType(type, geometry);
}

HRESULT TFramclipper::Announce(HRESULT result, const CropGeometry& geometry) {
    const Size size = geometry.Output.Extent;
    if (result == S_OK)
        NotifyEvent(EC_VIDEO_SIZE_CHANGED, MAKELONG(size.Width, size.Height), 0);
    else
        NotifyEvent(EC_ERRORABORT, 0, 0);
    return result;
}

// The output keeps its format; only its shape follows.
HRESULT TFramclipper::ReconnectOutputPin(const AM_MEDIA_TYPE& input, const CropGeometry& geometry,
                                         bool mayWait, std::optional<MediaType>* refusedInPlace) {
    const MediaType current = Output().CurrentMediaType();
    if (!ReadOutputFormat(current))
        return VFW_E_TYPE_NOT_ACCEPTED;
    const MediaType type =
        BuildOutputType(input, geometry.Output, SubtypeToFormatCode(current.subtype), current.formattype);
    const auto record = [&] { FNegotiator.RecordOutputType(type, geometry); };
    // Not every renderer can reconnect in place, so none is asked to without need.
    if (SameMediaType(type, current)) {
        record();
        return S_OK;
    }

    FTypeChangeInProgress = true;
    bool refused = false;
    const HRESULT result = Guarded([&] { return Output().ChangeOutputType(type, record, mayWait, refused); });
    FTypeChangeInProgress = false;
    if (refused && refusedInPlace)
        *refusedInPlace = type;
    return result;
}

// Another change of type, on another thread, may move the recorded types on meanwhile: a frame that then
// does not fit them is dropped, but the type that the sample brought was followed.
HRESULT TFramclipper::SampleTypeChanged(PIN_DIRECTION direction) {
    const MediaType input = Input().CurrentMediaType();
    if (!FNegotiator.RecordCarriedTypes(input, Output().CurrentMediaType()))
        return VFW_E_TYPE_NOT_ACCEPTED;
    if (direction == PINDIR_OUTPUT || FNegotiator.FollowInputSilently(input))
        return S_OK;

    const auto geometry = FNegotiator.PlanGeometry(input);
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;
    const HRESULT result = ReconnectOutputPin(input, *geometry, !MayWait);
    // The change on the other thread follows the input too, and brings its type with a later sample.
    if (result == VFW_E_WRONG_STATE)
        return S_FALSE;
    if (result != S_OK)
        return VFW_E_TYPE_NOT_ACCEPTED;
    Announce(result, *geometry);
    return S_OK;
}

// ---- Streaming

HRESULT TFramclipper::Transform(IMediaSample& input, IMediaSample& output) {
    return FProcessor.Transform(input, output);
}

void TFramclipper::StartStreaming() {
    TBCVideoTransformFilter::StartStreaming();
    FSubtitles.Find(Graph().Get());
}

void TFramclipper::StopStreaming() {
    FSubtitles.Forget();
    FProcessor.StopThreads();
}

}  // namespace framclip
