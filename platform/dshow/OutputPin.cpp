/*
 * Connects an output pin to a peer's IMemInputPin and pushes samples through it. CompleteConnect
 * settles on an allocator and stores it with the receiver as one Transport, which the delivery
 * calls read until ForgetPeer empties it. Those calls work on their own references, so a
 * disconnection meanwhile does not pull the object from under them.
 */
#include "platform/dshow/OutputPin.h"

namespace framclip {

HRESULT TBCBaseOutputPin::Active() {
    const auto allocator = Allocator();
    return allocator.Get() ? allocator->Commit() : S_OK;
}

void TBCBaseOutputPin::Inactive() {
    if (const auto allocator = Allocator())
        allocator->Decommit();
}

HRESULT TBCBaseOutputPin::GetDeliveryBuffer(ComPtr<IMediaSample>& sample, REFERENCE_TIME* start,
                                            REFERENCE_TIME* stop, DWORD flags) {
    const auto allocator = Allocator();
    return allocator.Get() ? allocator->GetBuffer(sample.ReleaseAndGetAddressOf(), start, stop, flags)
                           : VFW_E_NOT_CONNECTED;
}

HRESULT TBCBaseOutputPin::Deliver(IMediaSample& sample) {
    const auto receiver = Receiver();
    if (!receiver.Get())
        return VFW_E_NOT_CONNECTED;
    // Taking the type out empties the slot, so it goes out once at most. A sample with its own
    // type uses it up too.
    if (auto type = FTypeForSample.Exchange({}); type && !CarriedType(sample))
        sample.SetMediaType(&*type);
    return receiver->Receive(&sample);
}

HRESULT TBCBaseOutputPin::CheckConnect(IPin& peer) {
    if (const HRESULT result = TBCBasePin::CheckConnect(peer); FAILED(result))
        return result;
    return Query<IMemInputPin>(&peer).Get() ? S_OK : VFW_E_NO_TRANSPORT;
}

// The peer's allocator if it will do, else the system's.
HRESULT TBCBaseOutputPin::CompleteConnect() {
    // An allocator refuses new properties while it is committed, and the peer may offer the same
    // one again.
    Inactive();
    Transport transport{Query<IMemInputPin>(Peer().Get()), nullptr};
    const auto negotiate = [&](HRESULT found) {
        return FAILED(found) ? found
                             : NegotiateAllocator(*transport.Receiver.Get(), *transport.Allocator.Get());
    };
    HRESULT result = negotiate(transport.Receiver->GetAllocator(transport.Allocator.GetAddressOf()));
    // Reached both when the peer offers no allocator and when sizing or announcing its allocator
    // fails.
    if (FAILED(result))
        result = negotiate(CreateInProcess(CLSID_MemoryAllocator, transport.Allocator));
    if (FAILED(result))
        return result;

    FTransport.Exchange(transport);
    FTypeForSample.Exchange({});
    // A pin connected while the filter is paused or running has missed the usual call to Active.
    return Filter().State() == State_Stopped ? S_OK : Active();
}

HRESULT TBCBaseOutputPin::NegotiateAllocator(IMemInputPin& receiver, IMemAllocator& allocator) {
    ALLOCATOR_PROPERTIES properties{};
    // The result is ignored because a peer may not implement this; the properties then stay zero.
    receiver.GetAllocatorRequirements(&properties);
    if (properties.cbAlign == 0)
        properties.cbAlign = 1;
    const HRESULT result = DecideBufferSize(allocator, properties);
    return FAILED(result) ? result : receiver.NotifyAllocator(&allocator, FALSE);
}

void TBCBaseOutputPin::ForgetPeer() {
    // Must come before the transport is emptied, since it finds the allocator there.
    Inactive();
    FTransport.Exchange({});
    FTypeForSample.Exchange({});
    TBCBasePin::ForgetPeer();
}

}  // namespace framclip
