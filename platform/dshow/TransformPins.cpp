#include "platform/dshow/TransformPins.h"

#include <algorithm>

#include "platform/dshow/FilterList.h"
#include "platform/dshow/MessageWait.h"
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
    FTransform.LookAround(PINDIR_INPUT);
    HRESULT result;
    {
        const auto lock = FTransform.TakeFilterLock();
        result = ConnectLocked(connector, type);
    }
    FTransform.Connected(PINDIR_INPUT, result);
    return result;
}

HRESULT TBCTransformInputPin::ConnectLocked(IPin* connector, const AM_MEDIA_TYPE* type) {
    return Guarded([&] {
        if (connector && type && SUCCEEDED(CheckNoOtherPeer(*connector)) && RefusesChangeForGraph(*type))
            return VFW_E_WRONG_STATE;
        const ComPtr<IPin> standing = Peer();
        const MediaType standingType = CurrentMediaType();
        // An output that the filter connects on the way has the new type already.
        const bool outputIsOlder = FTransform.Output().IsConnected();
        HRESULT result = TBCBasePin::ReceiveConnection(connector, type);
        if (result != S_OK || !outputIsOlder)
            return result;

        bool outputKept = true;
        result = Guarded([&] { return FTransform.InputTypeChanged(*type, outputKept); });
        if (result == S_OK) {
            // A type that an earlier change left pending still has to travel: the sample gets the newest.
            FPendingType.Exchange(*type);
            return S_OK;
        }
        // The connector takes a failure to mean that the connection is as it was, or that there is none.
        if (!standing.Get()) {
            DisconnectInternal();
        } else if (outputKept) {
            Reinstate(*standing.Get(), standingType);
            FTransform.CompleteConnect(PINDIR_INPUT);
        }
        return SUCCEEDED(result) ? VFW_E_TYPE_NOT_ACCEPTED : result;
    });
}

STDMETHODIMP TBCTransformInputPin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (const HRESULT own = TBCBasePin::QueryAccept(type); own != S_OK)
        return own;
    if (!IsConnected())
        return S_OK;
    const HRESULT follows = Guarded([&] {
        if (SameMediaType(*type, CurrentMediaType()))
            return S_OK;
        if (RefusesChangeForGraph(*type))
            return S_FALSE;
        if (!FTransform.Output().IsConnected())
            return S_OK;
        if (FTransform.State() == State_Stopped && FTransform.Output().GraphReconnectionPending())
            return S_FALSE;
        return FTransform.CheckOutputFollows(*type);
    });
    return follows == S_OK ? S_OK : S_FALSE;
}

// The graph would connect the output with the shape of the input that it was asked for.
bool TBCTransformInputPin::RefusesChangeForGraph(const AM_MEDIA_TYPE& type) {
    return IsConnected() && !SameMediaType(type, CurrentMediaType()) &&
           FTransform.Output().GraphHasThePinsApart();
}

STDMETHODIMP TBCTransformInputPin::DynamicDisconnect() {
    const auto lock = FTransform.TakeFilterLock();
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
    if (CarriedType(sample))
        return;
    if (auto type = FPendingType.Exchange({}))
        sample.SetMediaType(&*type);
}

void TBCTransformInputPin::PendAgain(const AM_MEDIA_TYPE& type) {
    const auto pending = FPendingType.Lock();
    if (!*pending)
        *pending = type;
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
        change = LockHandlingMessages(FChangeLock);
    else if (!change.try_lock())
        return VFW_E_WRONG_STATE;

    if (!IsConnected())
        return VFW_E_NOT_CONNECTED;
    if (FTransform.State() == State_Stopped && FRequest.Pending())
        return VFW_E_WRONG_STATE;
    // A renderer that the graph has just disconnected would take the type as a new connection, and the
    // graph may yet connect it with another: not even the type in force is known to stand.
    if (!JoinedDownstream())
        return VFW_E_NOT_CONNECTED;
    // Not every renderer can reconnect in place, so none is asked to without need.
    if (SameMediaType(CurrentMediaType(), type)) {
        agreed();
        return S_OK;
    }
    if (const HRESULT answer = QueryAcceptDownstream(type); answer != S_OK) {
        // A pin that cannot switch on the connection that stands may still take the type anew, through
        // the graph, which connects only a stopped filter.
        refusedInPlace = FTransform.State() == State_Stopped && Query<IPinConnection>(Peer().Get());
        return answer;
    }

    // The streaming thread may be waiting in the renderer or for a buffer. Freed from both, it lets go of
    // the receive lock.
    FReconnecting = true;
    SetFlushing(FlushReason::Reconnection, true);
    Inactive();
    const auto receiving = LockHandlingMessages(FTransform.ReceiveLock());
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
    HRESULT result = downstream->ReceiveConnection(this, &type);
    const bool onSample = FAILED(result) && TakesTypeOnSample(*downstream.Get(), type, previous);
    if (FAILED(result) && !onSample) {
        SetMediaType(previous);
        refusedInPlace = true;
        return result;
    }
    // The buffers that stand are kept where they hold the new frame: a renderer that takes no second
    // connection may still hold a sample of its allocator.
    result = onSample && BuffersHold(*allocator.Get(), type)
                 ? S_OK
                 : NegotiateAllocator(*receiver.Get(), *allocator.Get());
    if (onSample && FAILED(result)) {
        SetMediaType(previous);
        return result;
    }
    SendTypeWithNextSample(onSample ? std::optional<MediaType>(type) : std::nullopt);
    agreed();
    // The graph's connection, when it comes, is to keep what downstream has just taken.
    FRequest.Carry(type);
    return result;
}

namespace {

// The bytes of a frame of `type`; none without a bitmap header.
std::int64_t FrameBytes(const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader(type);
    if (!header)
        return 0;
    const std::int64_t stride = (std::int64_t{header->biWidth} * header->biBitCount + 31) / 32 * 4;
    return std::max<std::int64_t>(header->biSizeImage, stride * std::abs(std::int64_t{header->biHeight}));
}

}  // namespace

// As a change agreed through QueryAccept goes: the next sample brings the type. Asked again where the yes
// came from IPinConnection, which speaks of the connection, not of a sample. A renderer may answer yes and
// then draw the sample as if it had the old type (Wine's windowed ones do): a larger frame would then
// overrun what it keeps for one, so only a renderer that has said through IPinConnection that it switches
// on the connection that stands gets a frame larger than the one in force.
bool TBCTransformOutputPin::TakesTypeOnSample(IPin& downstream, const AM_MEDIA_TYPE& type,
                                              const AM_MEDIA_TYPE& standing) {
    if (FTransform.State() == State_Stopped || downstream.QueryAccept(&type) != S_OK)
        return false;
    return FrameBytes(type) > 0 && !OutgrowsWhatItKeeps(&downstream, type, standing);
}

bool TBCTransformOutputPin::OutgrowsWhatItKeeps(IPin* downstream, const AM_MEDIA_TYPE& type,
                                                const AM_MEDIA_TYPE& standing) {
    return FrameBytes(type) > FrameBytes(standing) && !Query<IPinConnection>(downstream).Get();
}

HRESULT TBCTransformOutputPin::QueryFollowDownstream(const AM_MEDIA_TYPE& type) {
    const HRESULT answer = QueryAcceptDownstream(type);
    if (answer != S_OK || FTransform.State() == State_Stopped)
        return answer;
    return OutgrowsWhatItKeeps(Peer().Get(), type, CurrentMediaType()) ? S_FALSE : S_OK;
}

bool TBCTransformOutputPin::BuffersHold(IMemAllocator& allocator, const AM_MEDIA_TYPE& type) {
    ALLOCATOR_PROPERTIES properties{};
    const std::int64_t bytes = FrameBytes(type);
    return bytes > 0 && SUCCEEDED(allocator.GetProperties(&properties)) && properties.cBuffers > 0 &&
           properties.cbBuffer >= bytes;
}

bool TBCTransformOutputPin::JoinedDownstream() {
    const auto downstream = Peer();
    ComPtr<IPin> peersPeer;
    return downstream.Get() && SUCCEEDED(downstream->ConnectedTo(peersPeer.GetAddressOf())) &&
           peersPeer.Get() == static_cast<IPin*>(this);
}

HRESULT TBCTransformOutputPin::ReconnectThroughGraph(const AM_MEDIA_TYPE& type) {
    const auto graph = FTransform.Graph();
    const auto downstream = Peer();
    if (!graph.Get() || !downstream.Get())
        return VFW_E_NOT_CONNECTED;
    // Asked first, as the graph's contract has its caller do: the graph parts the pins before it learns
    // whether downstream takes the type as a new connection.
    if (const HRESULT answer = downstream->QueryAccept(&type); answer != S_OK)
        return answer == S_FALSE ? VFW_E_TYPE_NOT_ACCEPTED : answer;
    const auto extended = Query<IFilterGraph2>(graph.Get());
    {
        // Under the filter lock, so that the filter cannot leave the stopped state in between.
        const auto lock = FTransform.TakeFilterLock();
        if (FTransform.State() != State_Stopped)
            return VFW_E_NOT_STOPPED;
        FRequest.Asked(*graph.Get(), *downstream.Get(), type, extended.Get() != nullptr);
    }
    const HRESULT result = extended.Get() ? extended->ReconnectEx(this, &type) : graph->Reconnect(this);
    if (result == S_OK)
        return S_OK;
    // Unless the graph got as far as the connection, which has told the filter already.
    Guarded([&] {
        if (const auto connection = FRequest.Answered(result))
            FTransform.OutputReconnectedByGraph(SUCCEEDED(result) ? E_FAIL : result, Restorable(*connection));
        return S_OK;
    });
    return result == S_FALSE ? VFW_E_NOT_CONNECTED : SUCCEEDED(result) ? E_UNEXPECTED : result;
}

bool TBCTransformOutputPin::WaitForGraph(const Deadline& deadline) {
    // A request that can no longer come is noticed only by looking.
    constexpr DWORD Slice = 50;  // In ms.
    for (;;) {
        FRequest.Pending();
        if (WaitHandlingMessages(FRequest.Done(), std::min(Slice, deadline.Left())))
            return true;
        if (!deadline.Left())
            return !FRequest.Pending() && WaitForSingleObject(FRequest.Done(), 0) == WAIT_OBJECT_0;
    }
}

STDMETHODIMP TBCTransformOutputPin::Disconnect() {
    // The caller may own the window of a renderer that a change in place is waiting for.
    if (Filter().State() != State_Stopped) {
        FRequest.Parted(VFW_E_NOT_STOPPED);
        return VFW_E_NOT_STOPPED;
    }
    const auto lock = Filter().TakeFilterLock();
    return Guarded([&] {
        PinConnection standing{Peer(), CurrentMediaType()};
        const HRESULT result = TBCBaseOutputPin::Disconnect();
        FRequest.Parted(result, std::move(standing));
        return result;
    });
}

STDMETHODIMP TBCTransformOutputPin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type) {
    if (!receiver)
        return E_POINTER;
    FTransform.LookAround(PINDIR_OUTPUT);
    const HRESULT result = ConnectLocked(receiver, type);
    FTransform.Connected(PINDIR_OUTPUT, result);
    return result;
}

HRESULT TBCTransformOutputPin::ConnectLocked(IPin* receiver, const AM_MEDIA_TYPE* type) {
    const auto lock = Filter().TakeFilterLock();
    // A restore comes late, and does not connect over what somebody else has connected meanwhile.
    if (FRequest.RestoringHere()) {
        ComPtr<IPin> peersPeer;
        if (IsConnected() || SUCCEEDED(receiver->ConnectedTo(peersPeer.GetAddressOf())))
            return VFW_E_ALREADY_CONNECTED;
    }
    // Refused before any connection is tried, as a connection would refuse it: the graph's request, and
    // what it broke, stay as they were.
    if (const HRESULT checked = Guarded([&] { return CheckNoOtherPeer(*receiver); }); FAILED(checked))
        return checked;
    if (const HRESULT checked = Guarded([&] { return CheckConnect(*receiver); }); FAILED(checked)) {
        if (!IsConnected())
            BreakConnect();
        return checked;
    }
    std::optional<GraphRequest::Connection> connection;
    const HRESULT taken = Guarded([&] {
        connection = FRequest.Connecting(receiver, type);
        return S_OK;
    });
    if (FAILED(taken))
        return taken;
    if (!connection)
        return TBCBaseOutputPin::Connect(receiver, type);
    if (connection->Overdue) {
        const HRESULT result = TBCBaseOutputPin::Connect(receiver, type);
        FRequest.OverdueReturned(result);
        return result;
    }

    const HRESULT result = TBCBaseOutputPin::Connect(receiver, connection->Type ? &*connection->Type : type);
    Guarded([&] {
        FTransform.OutputReconnectedByGraph(result, FAILED(result) ? Restorable(*connection) : std::nullopt);
        return S_OK;
    });
    // Only now is the graph done with this pin: whoever waits for it may go on.
    FRequest.Returned();
    return result;
}

// Only the connection that the graph broke, and only while nobody has made or broken another: a player may
// have taken a filter out of the graph meanwhile, or disconnected a pin on purpose.
std::optional<PinConnection> TBCTransformOutputPin::Restorable(const GraphRequest::Connection& connection) {
    const auto& broken = connection.Broken;
    const auto graph = FTransform.Graph();
    ComPtr<IPin> peersPeer;
    if (!broken || IsConnected() || SUCCEEDED(broken->Peer->ConnectedTo(peersPeer.GetAddressOf())) ||
        !graph.Get() || graph.Get() != connection.Graph)
        return std::nullopt;
    PIN_INFO pin{};
    if (FAILED(broken->Peer->QueryPinInfo(&pin)) || !pin.pFilter)
        return std::nullopt;
    const ComPtr<IBaseFilter> owner(pin.pFilter);
    pin.pFilter->Release();
    const auto filters = FiltersIn(graph.Get());
    const bool inGraph = std::ranges::any_of(
        filters, [&](const ListedFilter& listed) { return listed.Filter.Get() == owner.Get(); });
    return inGraph ? broken : std::nullopt;
}

// Inside the graph's own connection its lock is held already, and the pins are connected directly. Outside
// it, the graph is asked, so that its lock comes before the filter lock here too; the connection then
// looks again at what Restorable saw, under the filter lock.
HRESULT TBCTransformOutputPin::Restore(const PinConnection& connection) {
    if (InsideGraphsConnection())
        return TBCBaseOutputPin::Connect(connection.Peer.Get(), &connection.Type);
    const auto graph = FTransform.Graph();
    if (!graph.Get())
        return VFW_E_NOT_IN_GRAPH;
    const GraphRequest::Restoring restoring(FRequest);
    return graph->ConnectDirect(this, connection.Peer.Get(), &connection.Type);
}

}  // namespace framclip
