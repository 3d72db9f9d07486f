#include "platform/dshow/TransformPins.h"

#include "platform/dshow/TransformFilter.h"

namespace framclip {

using FlushReason = TBCTransformOutputPin::FlushReason;

// ---- Input

TBCTransformInputPin::TBCTransformInputPin(TBCTransformFilter& filter)
    : Implements(filter, L"Input"), FTransform(filter) {}

HRESULT TBCTransformInputPin::CheckConnect(IPin& peer) {
    const HRESULT result = TBCBasePin::CheckConnect(peer);
    return FAILED(result) ? result : FTransform.CheckConnect(PINDIR_INPUT);
}

HRESULT TBCTransformInputPin::CheckMediaType(const AM_MEDIA_TYPE& type) {
    const HRESULT result = FTransform.CheckInputType(type);
    if (result != S_OK || !FTransform.Output().IsConnected())
        return result;
    return FTransform.CheckTransform(type, FTransform.Output().CurrentMediaType());
}

HRESULT TBCTransformInputPin::CompleteConnect() {
    return FTransform.CompleteConnect(PINDIR_INPUT);
}

void TBCTransformInputPin::BreakConnect() {
    FTransform.BreakConnect(PINDIR_INPUT);
}

STDMETHODIMP TBCTransformInputPin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    std::scoped_lock lock(FTransform.FilterLock());
    const bool wasConnected = IsConnected();
    // An output that the filter connects on the way has the new type already.
    const bool outputIsOlder = FTransform.Output().IsConnected();
    HRESULT result = TBCBasePin::ReceiveConnection(connector, type);
    if (result != S_OK || !outputIsOlder)
        return result;

    result = Guarded([&] { return FTransform.InputTypeChanged(*type); });
    // A type that an earlier change left pending still has to travel: the sample gets the newest.
    if (result == S_OK)
        FInputTypePending = true;
    // The connector takes a failure to mean that there is no connection.
    if (FAILED(result) && !wasConnected)
        DisconnectInternal();
    return result;
}

STDMETHODIMP TBCTransformInputPin::DynamicDisconnect() {
    std::scoped_lock lock(FTransform.FilterLock());
    return DisconnectInternal();
}

STDMETHODIMP TBCTransformInputPin::NotifyEndOfStream(HANDLE event) {
    return FNotifyEvent.exchange(event) || event ? S_OK : S_FALSE;
}

STDMETHODIMP TBCTransformInputPin::Receive(IMediaSample* sample) {
    if (!sample)
        return E_POINTER;
    std::scoped_lock lock(FTransform.ReceiveLock());
    if (const HRESULT streaming = CheckStreaming(); streaming != S_OK)
        return streaming;
    const HRESULT result = Guarded([&] {
        AttachPendingType(*sample);
        return FTransform.Receive(*sample);
    });
    // Upstream knows nothing of the flush that a reconnection makes, and would stop for good.
    return FTransform.Output().IsReconnecting() ? CheckStreaming() : result;
}

void TBCTransformInputPin::AttachPendingType(IMediaSample& sample) {
    if (!FInputTypePending || CarriedType(sample))
        return;
    FInputTypePending = false;
    MediaType type;
    if (const auto peer = Peer(); peer.Get() && SUCCEEDED(peer->ConnectionMediaType(&type)))
        sample.SetMediaType(&type);
}

STDMETHODIMP TBCTransformInputPin::ReceiveCanBlock() {
    const auto receiver = FTransform.Output().Receiver();
    return receiver.Get() && receiver->ReceiveCanBlock() == S_FALSE ? S_FALSE : S_OK;
}

STDMETHODIMP TBCTransformInputPin::EndOfStream() {
    if (const HANDLE event = FNotifyEvent) {
        SetEvent(event);
        return S_OK;
    }
    std::scoped_lock lock(FTransform.ReceiveLock());
    if (const HRESULT streaming = CheckStreaming(); streaming != S_OK)
        return streaming;
    const auto downstream = FTransform.Output().Peer();
    return downstream.Get() ? downstream->EndOfStream() : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP TBCTransformInputPin::BeginFlush() {
    TBCBaseInputPin::BeginFlush();
    return FTransform.Output().SetFlushing(FlushReason::Upstream, true);
}

STDMETHODIMP TBCTransformInputPin::EndFlush() {
    FTransform.Flushed();
    const HRESULT result = FTransform.Output().SetFlushing(FlushReason::Upstream, false);
    TBCBaseInputPin::EndFlush();
    return result;
}

STDMETHODIMP TBCTransformInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
    const auto downstream = FTransform.Output().Peer();
    return downstream.Get() ? downstream->NewSegment(start, stop, rate) : S_OK;
}

// ---- Output

TBCTransformOutputPin::TBCTransformOutputPin(TBCTransformFilter& filter)
    : TBCBaseOutputPin(filter, L"Output"), FTransform(filter) {}

HRESULT TBCTransformOutputPin::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (iid != IID_IMediaSeeking && iid != IID_IMediaPosition)
        return TBCBaseOutputPin::NonDelegatingQueryInterface(iid, out);

    const auto seeking = FSeeking.Lock();
    if (!seeking->Get()) {
        ComPtr<IUnknown> created;
        CreateInProcess(CLSID_SeekingPassThru, created, Owner());
        const auto passThru = Query<ISeekingPassThru>(created.Get());
        if (!passThru.Get() || FAILED(passThru->Init(FALSE, &FTransform.Input())))
            return E_NOINTERFACE;
        *seeking = created;
    }
    return (*seeking)->QueryInterface(iid, out);
}

STDMETHODIMP TBCTransformOutputPin::Notify(IBaseFilter*, Quality quality) {
    FTransform.AlterQuality(quality);
    return FTransform.Input().PassNotify(quality);
}

std::vector<MediaType> TBCTransformOutputPin::PreferredTypes() {
    std::vector<MediaType> types;
    for (MediaType next; FTransform.GetMediaType(static_cast<int>(types.size()), next) == S_OK;)
        types.push_back(next);
    return types;
}

HRESULT TBCTransformOutputPin::CheckConnect(IPin& peer) {
    if (!FTransform.Input().IsConnected())
        return E_UNEXPECTED;
    const HRESULT result = TBCBaseOutputPin::CheckConnect(peer);
    return FAILED(result) ? result : FTransform.CheckConnect(PINDIR_OUTPUT);
}

HRESULT TBCTransformOutputPin::CheckMediaType(const AM_MEDIA_TYPE& type) {
    if (!FTransform.Input().IsConnected())
        return E_INVALIDARG;
    return FTransform.CheckTransform(FTransform.Input().CurrentMediaType(), type);
}

HRESULT TBCTransformOutputPin::CompleteConnect() {
    const HRESULT result = FTransform.CompleteConnect(PINDIR_OUTPUT);
    return FAILED(result) ? result : TBCBaseOutputPin::CompleteConnect();
}

void TBCTransformOutputPin::BreakConnect() {
    FTransform.BreakConnect(PINDIR_OUTPUT);
}

HRESULT TBCTransformOutputPin::DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) {
    return FTransform.DecideBufferSize(allocator, properties);
}

// Were the two flushes passed on as they come, the end of one could cut the other short, and a paused
// renderer would block the very thread that upstream's flush is waiting for.
HRESULT TBCTransformOutputPin::SetFlushing(FlushReason reason, bool flushing) {
    std::scoped_lock lock(FFlushLock);
    const int bit = static_cast<int>(reason);
    const int others = FFlushReasons & ~bit;
    FFlushReasons = flushing ? others | bit : others;

    const auto downstream = Peer();
    if (!downstream.Get())
        return VFW_E_NOT_CONNECTED;
    if (others)
        return S_OK;
    return flushing ? downstream->BeginFlush() : downstream->EndFlush();
}

void TBCTransformOutputPin::ForgetFlushes() {
    std::scoped_lock lock(FFlushLock);
    FFlushReasons = 0;
}

HRESULT TBCTransformOutputPin::QueryAcceptDownstream(const AM_MEDIA_TYPE& type) {
    const auto downstream = Peer();
    if (const auto dynamic = Query<IPinConnection>(downstream.Get()))
        return dynamic->DynamicQueryAccept(&type);
    return downstream.Get() ? downstream->QueryAccept(&type) : E_FAIL;
}

HRESULT TBCTransformOutputPin::ChangeOutputType(const AM_MEDIA_TYPE& type,
                                                const std::function<void()>& agreed, bool mayWait,
                                                bool& refusedInPlace) {
    refusedInPlace = false;
    std::unique_lock change(FChangeLock, std::defer_lock);
    if (mayWait)
        change.lock();
    else if (!change.try_lock())
        return VFW_E_WRONG_STATE;

    if (!IsConnected())
        return VFW_E_NOT_CONNECTED;
    if (FGraphReconnecting)
        return VFW_E_WRONG_STATE;
    if (const HRESULT answer = QueryAcceptDownstream(type); answer != S_OK)
        return answer;

    // The streaming thread may be waiting in the renderer or for a buffer. Freed from both, it lets go of
    // the receive lock.
    FReconnecting = true;
    SetFlushing(FlushReason::Reconnection, true);
    Inactive();
    std::scoped_lock lock(FTransform.ReceiveLock());
    FReconnecting = false;
    SetFlushing(FlushReason::Reconnection, false);

    const HRESULT result = Guarded([&] { return ReconnectInPlace(type, agreed, refusedInPlace); });
    const HRESULT committed = FTransform.State() == State_Stopped ? S_OK : Active();
    return FAILED(result) ? result : FAILED(committed) ? committed : S_OK;
}

HRESULT TBCTransformOutputPin::ReconnectInPlace(const AM_MEDIA_TYPE& type,
                                                const std::function<void()>& agreed, bool& refusedInPlace) {
    const auto downstream = Peer();
    const auto receiver = Receiver();
    const auto allocator = Allocator();
    if (!downstream.Get() || !allocator.Get())
        return VFW_E_NOT_CONNECTED;

    const MediaType previous = CurrentMediaType();
    SetMediaType(type);
    if (const HRESULT result = downstream->ReceiveConnection(this, &type); FAILED(result)) {
        SetMediaType(previous);
        refusedInPlace = true;
        return result;
    }
    agreed();
    return NegotiateAllocator(*receiver.Get(), *allocator.Get());
}

// S_FALSE while the new type is not in force yet, as with a graph that reconnects on a thread of its own.
HRESULT TBCTransformOutputPin::ReconnectThroughGraph(const AM_MEDIA_TYPE& type) {
    // Its caller holds it already; taken again, it keeps the mark below to one reconnection at a time.
    std::scoped_lock reconnection(FReconnectionLock);
    const auto graph = FTransform.Graph();
    if (!graph.Get() || !IsConnected())
        return VFW_E_NOT_CONNECTED;
    if (FTransform.State() != State_Stopped)
        return VFW_E_NOT_STOPPED;

    // The change lock is not held while the graph works: the graph calls the pins, which take the filter
    // lock, and a change in place holds the filter lock while it waits for the change lock. Such a change
    // is turned away instead until the graph is done; setting the mark waits for one that is under way.
    const auto markReconnecting = [&](bool reconnecting) {
        std::scoped_lock change(FChangeLock);
        FGraphReconnecting = reconnecting;
    };
    markReconnecting(true);
    const auto extended = Query<IFilterGraph2>(graph.Get());
    const HRESULT result = extended.Get() ? extended->ReconnectEx(this, &type) : graph->Reconnect(this);
    markReconnecting(false);
    if (FAILED(result))
        return result;
    // Without the type, the two may have agreed on another one.
    const bool inForce = IsConnected() && (!extended.Get() || SameMediaType(CurrentMediaType(), type));
    return inForce ? S_OK : S_FALSE;
}

}  // namespace framclip
