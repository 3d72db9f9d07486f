/*
 * Negotiates, makes and undoes the connection between a pin and its peer. Connect offers one
 * complete type or lets AgreeMediaType try a list, while ReceiveConnection answers an offer; both
 * end in AttemptConnection. That one checks first, then records peer and type, and only then asks
 * the other side, so a failure can be rolled back. All of this happens with the filter lock held.
 */
#include "platform/dshow/BasePin.h"

#include "platform/dshow/Enumerators.h"

namespace framclip {
namespace {

// Results that say no more than "not this type".
bool IsPlainRefusal(HRESULT result) {
    // Success codes are included because CheckMediaType may refuse with S_FALSE. AttemptConnection
    // turns these results into VFW_E_TYPE_NOT_ACCEPTED, whereas E_OUTOFMEMORY, for example, passes
    // through unchanged.
    return SUCCEEDED(result) || result == E_FAIL || result == E_INVALIDARG ||
           result == VFW_E_TYPE_NOT_ACCEPTED;
}

std::vector<MediaType> TypesOf(IPin& pin) {
    std::vector<MediaType> types;
    ComPtr<IEnumMediaTypes> enumerator;
    if (FAILED(pin.EnumMediaTypes(enumerator.GetAddressOf())))
        return types;
    // The list is complete before any type is tried, so an offer that changes during the attempts
    // cannot disturb the walk. Any answer but S_OK ends it with what was gathered so far.
    for (AM_MEDIA_TYPE* next; enumerator->Next(1, &next, nullptr) == S_OK;)
        types.push_back(*MediaTypePtr(next));
    return types;
}

}  // namespace

STDMETHODIMP TBCBasePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type) {
    if (!receiver)
        return E_POINTER;
    const auto lock = FFilter.TakeFilterLock();
    return Guarded([&] {
        if (const HRESULT checked = CheckNoOtherPeer(*receiver); FAILED(checked))
            return checked;
        // Only a type with both a major type and a format type is tried as it stands. Anything
        // less serves as a pattern for the proposed types, and null lets all of them through.
        if (type && type->majortype != GUID_NULL && type->formattype != GUID_NULL)
            return AttemptConnection(*receiver, *type, true);
        return AgreeMediaType(*receiver, type);
    });
}

// The receiver's own preferences come first.
HRESULT TBCBasePin::AgreeMediaType(IPin& receiver, const AM_MEDIA_TYPE* pattern) {
    HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
    for (IPin* proposer : {&receiver, static_cast<IPin*>(this)}) {
        for (const MediaType& type : TypesOf(*proposer)) {
            if (pattern && !MatchesPartial(type, *pattern))
                continue;
            const HRESULT result = AttemptConnection(receiver, type, true);
            if (SUCCEEDED(result))
                return S_OK;
            // The last telling failure is reported: after VFW_E_TYPE_NOT_ACCEPTED, E_OUTOFMEMORY
            // and VFW_E_TYPE_NOT_ACCEPTED again, the caller gets E_OUTOFMEMORY.
            if (!IsPlainRefusal(result))
                failure = result;
        }
    }
    return failure;
}

STDMETHODIMP TBCBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (!connector || !type)
        return E_POINTER;
    const auto lock = FFilter.TakeFilterLock();
    return Guarded([&] {
        const HRESULT checked = CheckNoOtherPeer(*connector);
        return FAILED(checked) ? checked : AttemptConnection(*connector, *type, false);
    });
}

HRESULT TBCBasePin::CheckNoOtherPeer(IPin& pin) {
    const ComPtr<IPin> standing = Peer();
    if (!standing.Get() || standing.Get() == &pin)
        return S_OK;
    // COM promises equal pointers for one object only for IUnknown, so two different IPin pointers
    // may still mean the same pin.
    const auto identity = Query<IUnknown>(standing.Get());
    return identity.Get() && identity.Get() == Query<IUnknown>(&pin).Get() ? S_OK : VFW_E_ALREADY_CONNECTED;
}

// A refusal, ours or the receiver's, leaves a connection that stands as it is; a failure after both have
// agreed ends it.
HRESULT TBCBasePin::AttemptConnection(IPin& peer, const AM_MEDIA_TYPE& type, bool offering) {
    // Kept before anything is replaced, because the way back needs both the old peer and its type.
    const ComPtr<IPin> standing = Peer();
    MediaType standingType;
    HRESULT result = Guarded([&] {
        standingType = CurrentMediaType();
        if (const HRESULT checked = CheckConnect(peer); FAILED(checked))
            return checked;
        const HRESULT checked = CheckMediaType(type);
        return checked != S_OK && IsPlainRefusal(checked) ? VFW_E_TYPE_NOT_ACCEPTED : checked;
    });
    if (FAILED(result)) {
        // BreakConnect clears up after a failed check only on a free pin; otherwise it would tear
        // down the connection that stands.
        if (!standing.Get())
            BreakConnect();
        return result;
    }

    bool offerTaken = false;
    result = Guarded([&] {
        // Peer and type are set before the offer, so this pin already answers ConnectedTo and
        // ConnectionMediaType while the receiver decides.
        FPeer.Exchange(&peer);
        SetMediaType(type);
        if (offering) {
            if (const HRESULT answer = peer.ReceiveConnection(this, &type); FAILED(answer))
                return answer;
            offerTaken = true;
        }
        return CompleteConnect();
    });
    if (SUCCEEDED(result))
        return S_OK;
    // The receiver has accepted and believes itself connected, so it must be told that our side
    // failed.
    if (offerTaken)
        peer.Disconnect();
    if (offering && !offerTaken && standing.Get()) {
        // Its peer was not told of anything, and goes on as before.
        Reinstate(*standing.Get(), standingType);
        return result;
    }
    // Disconnect would refuse with VFW_E_NOT_STOPPED in a filter that is not stopped. On a first
    // connection that the receiver refused, this leaves the pin free again.
    DisconnectInternal();
    return result;
}

void TBCBasePin::Reinstate(IPin& peer, const AM_MEDIA_TYPE& type) {
    FPeer.Exchange(&peer);
    SetMediaType(type);
}

HRESULT TBCBasePin::CheckConnect(IPin& peer) {
    // Starts as our own direction, so a peer that fails to answer is refused like one of the same
    // direction.
    PIN_DIRECTION direction = FDirection;
    peer.QueryDirection(&direction);
    return direction == FDirection ? VFW_E_INVALID_DIRECTION : S_OK;
}

STDMETHODIMP TBCBasePin::Disconnect() {
    const auto lock = FFilter.TakeFilterLock();
    return FFilter.State() == State_Stopped ? DisconnectInternal() : VFW_E_NOT_STOPPED;
}

HRESULT TBCBasePin::DisconnectInternal() {
    if (!IsConnected())
        return S_FALSE;
    // Comes before ForgetPeer, so that an override can still reach the peer and the type.
    BreakConnect();
    ForgetPeer();
    return S_OK;
}

void TBCBasePin::ForgetPeer() {
    FPeer.Exchange(nullptr);
    FType.Exchange({});
}

STDMETHODIMP TBCBasePin::ConnectedTo(IPin** peer) {
    if (!peer)
        return E_POINTER;
    HandOut(Peer().Get(), peer);
    return *peer ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP TBCBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (!type)
        return E_POINTER;
    *type = {};
    // The lock on the type lasts until the copy is complete. When not connected, the caller gets
    // an emptied structure with nothing to free.
    return IsConnected() ? CopyMediaType(*type, *FType.Lock()) : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP TBCBasePin::QueryPinInfo(PIN_INFO* info) {
    if (!info)
        return E_POINTER;
    HandOut<IBaseFilter>(&FFilter, &info->pFilter);
    info->dir = FDirection;
    // Relies on the name being a literal, since a string_view alone does not promise a terminating
    // null.
    lstrcpynW(info->achName, FName.data(), std::size(info->achName));
    return S_OK;
}

STDMETHODIMP TBCBasePin::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction)
        return E_POINTER;
    *direction = FDirection;
    return S_OK;
}

STDMETHODIMP TBCBasePin::QueryId(LPWSTR* id) {
    return id ? HandOutText(Id(), id) : E_POINTER;
}

STDMETHODIMP TBCBasePin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (!type)
        return E_POINTER;
    // Errors and exceptions also become S_FALSE, so the caller learns only yes or no.
    return Guarded([&] { return CheckMediaType(*type); }) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP TBCBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
    return EnumerateMediaTypes(
        Owner(), [this] { return PreferredTypes(); }, [this] { return FOfferVersion.load(); }, types);
}

STDMETHODIMP TBCBasePin::SetSink(IQualityControl* sink) {
    FQualitySink = sink;
    return S_OK;
}

}  // namespace framclip
