// The two pins of a transform filter. They pass decisions to the filter and the stream downstream, and
// can change their types while the graph runs. Their identifiers are those that hosts expect of any
// transform filter.
#pragma once

#include <functional>

#include "platform/dshow/InputPin.h"
#include "platform/dshow/OutputPin.h"

namespace framclip {

class TBCTransformFilter;

class TBCTransformInputPin : public Implements<TBCBaseInputPin, IPinConnection> {
public:
    explicit TBCTransformInputPin(TBCTransformFilter& filter);

    // With the output connected, the filter is given the chance to follow the new type.
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP ReceiveCanBlock() override;

    STDMETHODIMP DynamicQueryAccept(const AM_MEDIA_TYPE* type) override { return QueryAccept(type); }
    STDMETHODIMP NotifyEndOfStream(HANDLE event) override;
    STDMETHODIMP IsEndPin() override { return S_FALSE; }
    STDMETHODIMP DynamicDisconnect() override;

private:
    std::wstring_view Id() const override { return L"In"; }
    HRESULT CheckConnect(IPin& peer) override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;
    HRESULT CompleteConnect() override;
    void BreakConnect() override;

    void AttachPendingType(IMediaSample& sample);

    TBCTransformFilter& FTransform;
    std::atomic<HANDLE> FNotifyEvent = nullptr;   // While set, it takes the end of the stream.
    std::atomic<bool> FInputTypePending = false;  // A reconnection's type is still to travel with a sample.
};

class TBCTransformOutputPin : public TBCBaseOutputPin {
public:
    // Downstream is flushed for as long as there is any reason to.
    enum class FlushReason { Upstream = 1, Reconnection = 2 };

    explicit TBCTransformOutputPin(TBCTransformFilter& filter);

    // IMediaSeeking and IMediaPosition go upstream.
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;

    HRESULT SetFlushing(FlushReason reason, bool flushing);
    // Stopping ends a flush on both sides, whether or not its EndFlush ever comes.
    void ForgetFlushes();
    // Whether a sample may have been turned away downstream only because the type is being changed.
    bool IsReconnecting() const { return FReconnecting; }

    // Through IPinConnection when the peer has it. E_FAIL without a peer.
    HRESULT QueryAcceptDownstream(const AM_MEDIA_TYPE& type);

    // Changes the type of the connection in place, from any thread. `agreed` is called once downstream has
    // taken the type, while no sample is on its way; until then a failure leaves the old type in force, and
    // `refusedInPlace` says whether downstream took the type but not on the connection that stands.
    //
    // One change runs at a time. The streaming thread holds the receive lock, which another change waits
    // for, so it gives up at once with VFW_E_WRONG_STATE when it would have to wait: `mayWait` is false.
    // While the graph reconnects the pins, every change gives up so. It may not wait, for its caller holds
    // the filter lock, which the graph needs; and downstream, which may be unconnected by then, would take
    // the type and then refuse the graph's connection.
    HRESULT ChangeOutputType(const AM_MEDIA_TYPE& type, const std::function<void()>& agreed, bool mayWait,
                             bool& refusedInPlace);
    // With the filter stopped, the graph connects the two pins anew with `type`, or, a graph without
    // IFilterGraph2, with a type that they agree on. A failure may leave the pin unconnected. Called without
    // the filter lock, for the graph takes its own lock before that one.
    HRESULT ReconnectThroughGraph(const AM_MEDIA_TYPE& type);
    // Held by the caller of ReconnectThroughGraph from before it takes the filter lock until the graph is
    // done, so that a second caller waits for the first rather than change the type in the middle of it.
    // Nothing that the graph calls takes it.
    TBCCritSec& ReconnectionLock() { return FReconnectionLock; }

private:
    std::wstring_view Id() const override { return L"Out"; }
    std::vector<MediaType> PreferredTypes() override;
    HRESULT CheckConnect(IPin& peer) override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;
    HRESULT CompleteConnect() override;
    void BreakConnect() override;
    HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) override;

    HRESULT ReconnectInPlace(const AM_MEDIA_TYPE& type, const std::function<void()>& agreed,
                             bool& refusedInPlace);

    TBCTransformFilter& FTransform;
    Locked<ComPtr<IUnknown>> FSeeking;  // Aggregated at the first query.
    TBCCritSec FFlushLock;
    int FFlushReasons = 0;
    std::atomic<bool> FReconnecting = false;
    TBCCritSec FChangeLock;  // Held for the whole of a change in place, never while the graph reconnects.
    TBCCritSec FReconnectionLock;
    bool FGraphReconnecting = false;  // Under the change lock.
};

}  // namespace framclip
