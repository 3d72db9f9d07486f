// The two pins of a transform filter. They pass decisions to the filter and the stream downstream, and
// can change their types while the graph runs. Their identifiers are those that hosts expect of any
// transform filter.
#pragma once

#include <functional>

#include "platform/dshow/GraphRequest.h"
#include "platform/dshow/InputPin.h"
#include "platform/dshow/MessageWait.h"
#include "platform/dshow/OutputPin.h"

namespace framclip {

class TBCTransformFilter;

class TBCTransformInputPin : public Implements<TBCBaseInputPin, IPinConnection> {
public:
    explicit TBCTransformInputPin(TBCTransformFilter& filter);

    // With the output connected, the filter is given the chance to follow the new type. While the graph has
    // the output apart for a request, pending or lapsed, the connected upstream's new type is refused with
    // VFW_E_WRONG_STATE and changes nothing: the graph connects the output for the input that stands.
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP ReceiveCanBlock() override;

    // A sample that brought this type was dropped before the filter could follow it: the next sample
    // without a type brings it again, unless a newer one is on its way. On the streaming thread.
    void PendAgain(const AM_MEDIA_TYPE& type);

    // While both pins are connected, a type is taken only if downstream takes the output type that it
    // would give, as the filter's change would build it; an output that stays as it is, and the type in
    // force, need no asking. While stopped with a request of the graph's pending, and while the graph has
    // the output apart for one, a change is refused, as ReceiveConnection would refuse it.
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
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

    HRESULT ConnectLocked(IPin* connector, const AM_MEDIA_TYPE* type);
    void AttachPendingType(IMediaSample& sample);
    // Whether a new type of the connected upstream's waits for the graph to be done with the output.
    bool RefusesChangeForGraph(const AM_MEDIA_TYPE& type);

    TBCTransformFilter& FTransform;
    std::atomic<HANDLE> FNotifyEvent = nullptr;  // While set, it takes the end of the stream.
    // A type that is still to travel with a sample, the newest first.
    Locked<std::optional<MediaType>> FPendingType;
};

class TBCTransformOutputPin : public TBCBaseOutputPin {
public:
    // Downstream is flushed for as long as there is any reason to.
    enum class FlushReason { Upstream = 1, Reconnection = 2 };

    explicit TBCTransformOutputPin(TBCTransformFilter& filter);

    // IMediaSeeking and IMediaPosition go upstream.
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;
    // Both tell the graph's own reconnection of this pin from any other, and take the filter lock as a
    // player's thread must (TakeFilterLock). Disconnect refuses while not stopped before it takes any.
    STDMETHODIMP Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Disconnect() override;

    HRESULT SetFlushing(FlushReason reason, bool flushing);
    // Stopping ends a flush on both sides, whether or not its EndFlush ever comes.
    void ForgetFlushes();
    // Whether a sample may have been turned away downstream only because the type is being changed.
    bool IsReconnecting() const { return FReconnecting; }

    // Whether downstream takes `type` on the connection that stands: through IPinConnection when the peer
    // has it. E_FAIL without a peer.
    HRESULT QueryAcceptDownstream(const AM_MEDIA_TYPE& type);
    // The same, for a change that upstream asks about before it makes it: while the filter is not stopped,
    // a frame larger than the one in force is taken only by a downstream with IPinConnection, which alone
    // can be trusted to switch without a second connection (ChangeOutputType). So a yes is never followed
    // by an abort.
    HRESULT QueryFollowDownstream(const AM_MEDIA_TYPE& type);

    // Changes the type of the connection in place, from any thread. `agreed` is called once downstream has
    // taken the type, while no sample is on its way, or at once when the connection has the type already;
    // until then a failure leaves the old type in force, and `refusedInPlace` says whether downstream may
    // take the type but not on the connection that stands: it said so through IPinConnection while the
    // filter is stopped, or refused the connection in place. A downstream that refuses the connection in
    // place while the filter is not stopped, and takes the type when asked QueryAccept, gets it with the
    // next sample instead, in buffers that hold it, unless the frame is larger than the one in force and
    // downstream has no IPinConnection. Only a downstream pin that is connected to this one is asked, even
    // about the type in force: VFW_E_NOT_CONNECTED otherwise.
    //
    // One change runs at a time. The streaming thread holds the receive lock, which another change waits
    // for, so it gives up at once with VFW_E_WRONG_STATE when it would have to wait: `mayWait` is false.
    // So does every change while the filter is stopped and the graph has still to reconnect the pins
    // (GraphReconnectionPending): downstream may be unconnected by then, and would take the type and then
    // refuse the graph's connection. A change made while the filter runs and a request is pending is
    // carried into the request: the graph's connection takes the newer type in place of its own.
    HRESULT ChangeOutputType(const AM_MEDIA_TYPE& type, const std::function<void()>& agreed, bool mayWait,
                             bool& refusedInPlace);

    // With the filter stopped, and once downstream has said that it takes `type` as a new connection
    // (IPin::QueryAccept), asks the graph to connect the two pins anew with it; a graph without IFilterGraph2
    // is not told the type, which the pin then gives the graph's connection itself. The graph may do that
    // before it returns, or later on a thread of its own; either way the filter hears of the end from
    // OutputReconnectedByGraph, and S_OK means only that the graph took the request. Only S_OK is taken for
    // that: S_FALSE, "the pin was not connected", gives VFW_E_NOT_CONNECTED. Called without the filter lock,
    // for the graph takes its own lock before that one.
    HRESULT ReconnectThroughGraph(const AM_MEDIA_TYPE& type);
    // Whether the graph may still connect the pin as it was asked to. Ends, or lets lapse, a request that
    // can no longer come in time, as GraphRequest::Pending does.
    bool GraphReconnectionPending() { return FRequest.Pending(); }
    // Whether the graph parted the pins for a request that it did not carry out in time, and may yet connect
    // them with the type of that request. Ends or lets lapse a pending request as the one above.
    bool GraphMayConnectLate() { return FRequest.Lapsed(); }
    // Whether the pin is apart while the graph may still connect it, in time or late.
    bool GraphHasThePinsApart() { return !IsConnected() && (FRequest.Pending() || FRequest.Lapsed()); }
    // Until no request is pending and the graph's last connection has returned, or `deadline` has come,
    // delivering the messages sent to this thread meanwhile. Whether the graph is done.
    bool WaitForGraph(const Deadline& deadline);
    // Whether this thread is inside the graph's own connection of the pin.
    bool InsideGraphsConnection() const { return FRequest.InsideConnection(); }
    // After a failure of the graph's: connects the pin as it was, directly inside the graph's own connection
    // of the pin, through the graph outside it. Outside it, the connection is refused with
    // VFW_E_ALREADY_CONNECTED should either pin have been connected meanwhile.
    HRESULT Restore(const PinConnection& connection);
    // Leaving the graph, the pin expects nothing more of it.
    void ForgetGraphRequests() { FRequest.Left(); }

private:
    std::wstring_view Id() const override { return L"Out"; }
    std::vector<MediaType> PreferredTypes() override;
    HRESULT CheckConnect(IPin& peer) override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;
    HRESULT CompleteConnect() override;
    void BreakConnect() override;
    HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) override;

    // Connect to a pin that is not null, once the filter has looked around.
    HRESULT ConnectLocked(IPin* receiver, const AM_MEDIA_TYPE* type);
    HRESULT ReconnectInPlace(const AM_MEDIA_TYPE& type, const std::function<void()>& agreed,
                             bool& refusedInPlace);
    bool TakesTypeOnSample(IPin& downstream, const AM_MEDIA_TYPE& type, const AM_MEDIA_TYPE& standing);
    // Whether a frame of `type` is larger than one of `standing`, which downstream keeps room for, and
    // downstream has not said through IPinConnection that it switches on the connection that stands.
    static bool OutgrowsWhatItKeeps(IPin* downstream, const AM_MEDIA_TYPE& type,
                                    const AM_MEDIA_TYPE& standing);
    static bool BuffersHold(IMemAllocator& allocator, const AM_MEDIA_TYPE& type);
    // Whether downstream is connected to this pin, as it sees it.
    bool JoinedDownstream();
    // Once the graph has failed to connect the pin: the connection that it broke, if that may be put back.
    std::optional<PinConnection> Restorable(const GraphRequest::Connection& connection);

    TBCTransformFilter& FTransform;
    Locked<ComPtr<IUnknown>> FSeeking;  // Aggregated at the first query.
    TBCCritSec FFlushLock;
    int FFlushReasons = 0;
    std::atomic<bool> FReconnecting = false;
    TBCCritSec FChangeLock;  // Held for the whole of a change in place.
    GraphRequest FRequest;
};

}  // namespace framclip
