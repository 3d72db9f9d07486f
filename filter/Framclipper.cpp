#include "filter/Framclipper.h"

#include <algorithm>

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

// Whatever graph it was in, it holds nothing of it from now on.
STDMETHODIMP TFramclipper::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    FSurroundings.Left();
    FSubtitles.Forget();
    const HRESULT result = Implements::JoinFilterGraph(graph, name);
    Guarded([&] {
        FSurroundings.Autoload();
        return S_OK;
    });
    return result;
}

// The graph's list is asked for before the filter lock is taken: the graph holds its own lock while it
// pauses the filter, and may wait for the filter lock on another thread.
STDMETHODIMP TFramclipper::Pause() {
    if (State() == State_Stopped)
        FSubtitles.Find(Graph().Get());
    return Implements::Pause();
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
    if (ChangingTypeHere())
        return Negotiator::CheckCompatible(input, output);
    return FNegotiator.CheckTransform(input, output, Input().IsConnected() && Output().IsConnected());
}

// As the change itself would build the type. Downstream is asked as the change asks it.
HRESULT TFramclipper::CheckOutputFollows(const AM_MEDIA_TYPE& input) {
    const auto geometry = FNegotiator.PlanGeometry(input);
    const auto type = geometry ? ChangedOutputType(input, *geometry) : std::nullopt;
    if (!type)
        return S_FALSE;
    if (SameMediaType(*type, Output().CurrentMediaType()))
        return S_OK;
    return Output().QueryFollowDownstream(*type) == S_OK ? S_OK : S_FALSE;
}

HRESULT TFramclipper::GetMediaType(int position, MediaType& type) {
    if (!Input().IsConnected())
        return E_UNEXPECTED;
    return FNegotiator.EnumerateOutputType(Input().CurrentMediaType(), position, type);
}

// The graph is asked before the filter lock is taken, and changed after it is let go.
void TFramclipper::LookAround(PIN_DIRECTION direction) noexcept {
    Guarded([&] {
        if (direction == PINDIR_INPUT)
            FSurroundings.LookAround();
        else
            FSubtitles.Find(Graph().Get());
        return S_OK;
    });
}

void TFramclipper::Connected(PIN_DIRECTION direction, HRESULT result) noexcept {
    Guarded([&] {
        if (direction == PINDIR_INPUT && result == S_OK)
            FSurroundings.InputConnected();
        if (direction == PINDIR_OUTPUT && State() == State_Stopped)
            FSubtitles.Forget();
        return S_OK;
    });
}

HRESULT TFramclipper::CompleteConnect(PIN_DIRECTION direction) {
    const MediaType input = Input().CurrentMediaType();
    if (direction == PINDIR_INPUT) {
        FNegotiator.RecordInputType(input);
        Output().OfferChanged();  // The types on offer follow the input's.
        // With the output connected, the new type holds only once the output follows it (InputTypeChanged),
        // and a connection that stands may be put back here.
        if (!Output().IsConnected())
            FNegotiator.InputConnected(input);
        return S_OK;
    }
    // A type that the filter built, or had in force, keeps the geometry that it came from: the graph's later
    // connection, or a connection put back, may come after the settings or the input have moved on.
    const MediaType output = Output().CurrentMediaType();
    auto geometry = ShapeOf(output);
    if (!geometry)
        geometry = FNegotiator.PlanGeometry(input);
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;
    FNegotiator.RecordOutputType(output, *geometry);
    FNegotiator.OutputConnected(input, output);

    // Already now, for a companion draws on the first frame before that reaches this filter. They were found
    // before the connection began.
    const FramclipperSettings settings = FState.Lock()->Settings;
    FSubtitles.Steer(*geometry, settings);
    return S_OK;
}

void TFramclipper::BreakConnect(PIN_DIRECTION direction) {
    if (direction == PINDIR_OUTPUT && Output().IsConnected()) {
        // The connection may be put back, or made again with this type.
        Guarded([&] {
            const MediaType type = Output().CurrentMediaType();
            const auto format = ReadOutputFormat(type);
            std::optional<CropGeometry> geometry;
            if (const auto state = FState.Lock(); format && state->Output == format)
                geometry = state->Geometry;
            if (geometry)
                RememberShape(type, *geometry);
            return S_OK;
        });
    }
    FNegotiator.BreakConnect(direction);
}

// Room for 32 bits per pixel whatever the format, so that a renderer may switch formats later. As many
// buffers as downstream asks for: one that keeps the sample it shows until the next comes would otherwise
// wait for the only one. A grant short of either fails, so that the output tries an allocator of its own.
HRESULT TFramclipper::DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) {
    const auto format = ReadOutputFormat(Output().CurrentMediaType());
    if (!Input().IsConnected() || !format)
        return E_UNEXPECTED;
    constexpr long MostBuffers = 8;  // Ample for what a renderer keeps back.
    properties.cBuffers = std::clamp(properties.cBuffers, 1L, MostBuffers);
    properties.cbBuffer = DIBImageSize(format->Layout.Width, format->Layout.Height, 32);

    ALLOCATOR_PROPERTIES granted{};
    if (const HRESULT result = allocator.SetProperties(&properties, &granted); FAILED(result))
        return result;
    return granted.cBuffers < properties.cBuffers || granted.cbBuffer < properties.cbBuffer ? E_FAIL : S_OK;
}

// ---- Changing types

HRESULT TFramclipper::InputTypeChanged(const AM_MEDIA_TYPE& type, bool& outputKept) {
    const auto geometry = FNegotiator.PlanGeometry(type);
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;
    const OutputChange change = ReconnectOutputPin(type, *geometry, MayWait);
    outputKept = !change.Recorded;
    if (change.Recorded)
        FNegotiator.InputConnected(type);
    return Announce(change, *geometry);
}

HRESULT TFramclipper::ReconnectOutput() {
    // Every wait here is for the graph, or for a caller that waits for it: together they end with the
    // graph's patience, whatever the graph does.
    const Deadline deadline(GraphRequest::Patience);
    // A message sent to this thread while it waits may bring it here again.
    if (!FReconnectionTurn.Take(deadline.Left()))
        return VFW_E_WRONG_STATE;
    const std::unique_ptr<MessageTurn, decltype([](MessageTurn* turn) { turn->Give(); })> turn(
        &FReconnectionTurn);
    if (State() != State_Stopped)
        return E_UNEXPECTED;
    // A graph that reconnects on a thread of its own may still be at work for an earlier call, and have the
    // pins apart. Its work may need a window of this thread, and it holds the filter lock meanwhile. The
    // new crop follows once the graph is done, and is never left undone behind an S_OK.
    if (!Output().WaitForGraph(deadline))
        return VFW_E_WRONG_STATE;
    auto lock = LockHandlingMessages(FilterLock(), deadline.Left());
    if (!lock.owns_lock())
        return VFW_E_WRONG_STATE;
    if (State() != State_Stopped)
        return E_UNEXPECTED;
    // Pins that are apart take the settings at their next connection, unless that is the graph's, late,
    // with the type of an earlier call.
    if (!Input().IsConnected() || !Output().IsConnected())
        return Output().GraphMayConnectLate() ? VFW_E_WRONG_STATE : S_OK;
    const MediaType input = Input().CurrentMediaType();
    const auto geometry = FNegotiator.PlanGeometry(input);
    if (!geometry)
        return VFW_E_TYPE_NOT_ACCEPTED;

    // Some renderers take no new type on a connection that stands, and while stopped need none.
    const OutputChange change = ReconnectOutputPin(input, *geometry, MayWait);
    if (!change.RefusedInPlace)
        return Announce(change, *geometry);
    // The graph calls the pins, which take this lock, while it holds a lock of its own.
    RememberShape(change.Type, *geometry);
    lock.unlock();
    return Output().ReconnectThroughGraph(change.Type);
}

// On the thread on which the graph connects the pins, now or later: whatever the filter records happens
// in the connection itself, which has told the filter the type.
void TFramclipper::OutputReconnectedByGraph(HRESULT result, const std::optional<PinConnection>& broken) {
    if (SUCCEEDED(result)) {
        if (const auto geometry = FState.Lock()->Geometry)
            AnnounceSize(*geometry);
        return;
    }
    NotifyEvent(EC_ERRORABORT, result, 0);
    if (broken)
        RestoreOutput(*broken);
}

// The output goes back to what it was, and frames go on as before.
// Its connection records and steers with the geometry that the type had in force (BreakConnect), and
// raises the exact-match bar again, which the graph's disconnection lowered.
void TFramclipper::RestoreOutput(const PinConnection& connection) {
    const TypeChange relaxed(FTypeChanges);
    Output().Restore(connection);
}

HRESULT TFramclipper::Announce(const OutputChange& change, const CropGeometry& geometry) {
    if (change.Result == S_OK)
        AnnounceSize(geometry);
    else if (change.Recorded)
        NotifyEvent(EC_ERRORABORT, change.Result, 0);
    return change.Result;
}

void TFramclipper::AnnounceSize(const CropGeometry& geometry) {
    const Size size = geometry.Output.Extent;
    NotifyEvent(EC_VIDEO_SIZE_CHANGED, MAKELONG(size.Width, size.Height), 0);
}

// The output keeps its format, its header and its orientation; only its shape follows.
TFramclipper::OutputChange TFramclipper::ReconnectOutputPin(const AM_MEDIA_TYPE& input,
                                                            const CropGeometry& geometry, bool mayWait) {
    OutputChange change;
    auto type = ChangedOutputType(input, geometry);
    if (!type) {
        change.Result = VFW_E_TYPE_NOT_ACCEPTED;
        return change;
    }
    change.Type = std::move(*type);
    const auto record = [&] {
        change.Recorded = true;
        RememberShape(change.Type, geometry);
        FNegotiator.RecordOutputType(change.Type, geometry);
    };
    const TypeChange relaxed(FTypeChanges);
    change.Result = Guarded(
        [&] { return Output().ChangeOutputType(change.Type, record, mayWait, change.RefusedInPlace); });
    if (change.Result == S_FALSE)
        change.Result = VFW_E_TYPE_NOT_ACCEPTED;
    return change;
}

std::optional<MediaType> TFramclipper::ChangedOutputType(const AM_MEDIA_TYPE& input,
                                                         const CropGeometry& geometry) {
    const MediaType current = Output().CurrentMediaType();
    const auto format = ReadOutputFormat(current);
    if (!format)
        return std::nullopt;
    return BuildOutputType(input, geometry.Output, format->Layout.Format, current.formattype,
                           format->Layout.TopDown);
}

TFramclipper::TypeChange::TypeChange(Threads& changing) : FChanging(changing) {
    FChanging.Lock()->push_back(GetCurrentThreadId());
}

TFramclipper::TypeChange::~TypeChange() {
    const auto changing = FChanging.Lock();
    changing->erase(std::ranges::find(*changing, GetCurrentThreadId()));
}

bool TFramclipper::ChangingTypeHere() {
    const auto changing = FTypeChanges.Lock();
    return std::ranges::find(*changing, GetCurrentThreadId()) != changing->end();
}

void TFramclipper::RememberShape(const AM_MEDIA_TYPE& type, const CropGeometry& geometry) {
    constexpr std::size_t Kept = 8;  // More than a graph has pending at once.
    const auto shapes = FShapes.Lock();
    if (shapes->size() == Kept)
        shapes->erase(shapes->begin());
    shapes->push_back({type, geometry});
}

std::optional<CropGeometry> TFramclipper::ShapeOf(const AM_MEDIA_TYPE& type) {
    const auto shapes = FShapes.Lock();
    const auto found = std::ranges::find_if(shapes->rbegin(), shapes->rend(), [&](const Shape& shape) {
        return SameMediaType(shape.Type, type);
    });
    return found == shapes->rend() ? std::nullopt : std::optional(found->Geometry);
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
    const OutputChange change = ReconnectOutputPin(input, *geometry, !MayWait);
    // Another change is under way; the type comes again with a later sample.
    if (change.Result == VFW_E_WRONG_STATE)
        return S_FALSE;
    if (change.Result != S_OK)
        return change.Result;
    Announce(change, *geometry);
    return S_OK;
}

// ---- Streaming

HRESULT TFramclipper::Transform(IMediaSample& input, IMediaSample& output) {
    return FProcessor.Transform(input, output);
}

void TFramclipper::StopStreaming() {
    FSubtitles.Forget();
    FProcessor.StopThreads();
}

}  // namespace framclip
