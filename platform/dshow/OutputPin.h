#pragma once

#include "platform/dshow/BasePin.h"

namespace framclip {

// A pin that agrees on an allocator with its peer and pushes samples to it.
class TBCBaseOutputPin : public TBCBasePin {
public:
    TBCBaseOutputPin(TBCBaseFilter& filter, std::wstring_view name)
        : TBCBasePin(filter, PINDIR_OUTPUT, name) {}

    HRESULT Active() override;
    void Inactive() override;

    // Both block while downstream is not ready.
    HRESULT GetDeliveryBuffer(ComPtr<IMediaSample>& sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                              DWORD flags);
    // The first sample delivered after SendTypeWithNextSample brings that type, unless it has one of its
    // own, which is newer.
    HRESULT Deliver(IMediaSample& sample);
    // For a type that downstream has agreed to take with a sample, until the pin connects or disconnects;
    // none once downstream has taken a newer one otherwise.
    void SendTypeWithNextSample(std::optional<MediaType> type) { FTypeForSample.Exchange(std::move(type)); }

    // Null while the pin is not connected.
    ComPtr<IMemInputPin> Receiver() { return FTransport.Lock()->Receiver; }
    ComPtr<IMemAllocator> Allocator() { return FTransport.Lock()->Allocator; }

protected:
    // Sets the allocator's properties, starting from what downstream asks for: `properties` holds its
    // GetAllocatorRequirements, all zeros where it asks nothing, with an alignment of at least 1. A failure
    // with downstream's allocator has the pin try a memory allocator of its own.
    virtual HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) = 0;

    HRESULT CheckConnect(IPin& peer) override;
    HRESULT CompleteConnect() override;
    void ForgetPeer() override;

    // Sizes a decommitted allocator for the current type and announces it downstream.
    HRESULT NegotiateAllocator(IMemInputPin& receiver, IMemAllocator& allocator);

private:
    struct Transport {
        ComPtr<IMemInputPin> Receiver;
        ComPtr<IMemAllocator> Allocator;
    };

    Locked<Transport> FTransport;
    Locked<std::optional<MediaType>> FTypeForSample;
};

}  // namespace framclip
