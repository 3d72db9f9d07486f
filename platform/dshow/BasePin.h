#pragma once

#include <atomic>
#include <string_view>
#include <vector>

#include "platform/dshow/BaseFilter.h"
#include "platform/dshow/MediaType.h"

namespace framclip {

// Making and breaking a connection. A pin is a member of its filter and shares its reference count.
// A connected pin connects again, even while the filter runs, only with the pin that it is connected to:
// Connect and ReceiveConnection by any other pin answer VFW_E_ALREADY_CONNECTED and change nothing, for
// that pin's peer would still hold this one as its own. A free pin connects to anyone.
class TBCBasePin : public Implements<TBCUnknown, IPin, IQualityControl> {
public:
    // `name` is a literal.
    TBCBasePin(TBCBaseFilter& filter, PIN_DIRECTION direction, std::wstring_view name)
        : FFilter(filter), FDirection(direction), FName(name) {}

    STDMETHODIMP Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** peer) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    // Only input pins take these.
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    STDMETHODIMP Notify(IBaseFilter*, Quality) override { return E_NOTIMPL; }
    STDMETHODIMP SetSink(IQualityControl* sink) override;

    std::wstring_view Name() const { return FName; }
    // What QueryId answers, and saved graphs know the pin by; a literal too.
    virtual std::wstring_view Id() const { return FName; }
    ComPtr<IPin> Peer() { return FPeer.Get(); }
    bool IsConnected() { return Peer().Get() != nullptr; }
    MediaType CurrentMediaType() { return FType.Get(); }
    bool HasMediaType(const AM_MEDIA_TYPE& type) { return SameMediaType(*FType.Lock(), type); }
    void SetMediaType(const AM_MEDIA_TYPE& type) { FType.Exchange(type); }
    // The types on offer have changed: an enumerator made before answers VFW_E_ENUM_OUT_OF_SYNC from Next,
    // Skip and Clone until it is Reset (EnumMediaTypes). Called after the change.
    void OfferChanged() { ++FOfferVersion; }

    // The filter is leaving, or has entered, the stopped state.
    virtual HRESULT Active() { return S_OK; }
    virtual void Inactive() {}

protected:
    // The steps of a connection, in their order; all may throw. BreakConnect follows a step that failed,
    // and a disconnection.
    virtual std::vector<MediaType> PreferredTypes() { return {}; }
    virtual HRESULT CheckConnect(IPin& peer);
    virtual HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) = 0;
    virtual HRESULT CompleteConnect() { return S_OK; }
    virtual void BreakConnect() {}
    // Lets go of everything that belongs to the peer.
    virtual void ForgetPeer();

    // VFW_E_ALREADY_CONNECTED while connected to a pin other than `pin`, else S_OK.
    HRESULT CheckNoOtherPeer(IPin& pin);
    // With the filter lock held, in any state. S_FALSE when there was no connection.
    HRESULT DisconnectInternal();
    // Puts back a connection that a later call replaced, without asking or telling anyone: the peer still
    // holds it. With the filter lock held.
    void Reinstate(IPin& peer, const AM_MEDIA_TYPE& type);

    TBCBaseFilter& Filter() { return FFilter; }
    IQualityControl* QualitySink() const { return FQualitySink; }

    ULONG NonDelegatingAddRef() override { return FFilter.AddRef(); }
    ULONG NonDelegatingRelease() override { return FFilter.Release(); }

private:
    HRESULT AgreeMediaType(IPin& receiver, const AM_MEDIA_TYPE* pattern);
    HRESULT AttemptConnection(IPin& peer, const AM_MEDIA_TYPE& type, bool offering);

    TBCBaseFilter& FFilter;
    const PIN_DIRECTION FDirection;
    const std::wstring_view FName;
    Locked<ComPtr<IPin>> FPeer;
    Locked<MediaType> FType;
    std::atomic<IQualityControl*> FQualitySink = nullptr;  // Not counted, as IQualityControl has it.
    std::atomic<long> FOfferVersion = 1;
};

}  // namespace framclip
