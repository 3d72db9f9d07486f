#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>

#include "platform/dshow/CritSec.h"
#include "platform/dshow/Unknown.h"

namespace framclip {

class TBCBasePin;

// A filter's place in its graph, its state and its pins.
//
// The filter lock orders changes of state and of connections. Its holder may wait for the streaming
// thread, so nothing that this thread can reach takes it: every query is answered without it.
class TBCBaseFilter : public Implements<TBCUnknown, IBaseFilter> {
public:
    TBCBaseFilter(IUnknown* outer, REFCLSID classId) : Implements(outer), FClassId(classId) {}

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    STDMETHODIMP GetClassID(CLSID* classId) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;
    STDMETHODIMP EnumPins(IEnumPins** pins) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

    TBCCritSec& FilterLock() { return FFilterLock; }
    // For the calls that come from a player's thread, which may own windows: delivers the messages that
    // other threads send to them while another thread holds the lock, for that one may be inside a renderer
    // that waits for such a window. Posted messages stay in the queue.
    std::unique_lock<TBCCritSec> TakeFilterLock();
    FILTER_STATE State() const { return FState; }
    // Null outside a graph.
    ComPtr<IFilterGraph> Graph() { return FMembership.Lock()->Graph; }
    void NotifyEvent(long code, LONG_PTR first, LONG_PTR second);

protected:
    virtual std::span<TBCBasePin* const> Pins() = 0;

private:
    struct Membership {
        // Neither is counted: the graph holds the filter.
        IFilterGraph* Graph = nullptr;
        IMediaEventSink* Events = nullptr;  // Asked for at once, so that the streaming thread never has to.
        std::wstring Name;
    };

    void DeactivatePins();

    const CLSID FClassId;
    TBCCritSec FFilterLock;
    std::atomic<FILTER_STATE> FState = State_Stopped;
    Locked<Membership> FMembership;
    Locked<ComPtr<IReferenceClock>> FClock;
};

}  // namespace framclip
