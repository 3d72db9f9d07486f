/*
 * Moves a filter between stopped, paused and running, hands out its pins and remembers the graph
 * that it has joined. Leaving the stopped state activates the pins, and returning to it
 * deactivates them, both under the filter lock. Queries read the atomic state or take the short
 * locks around the membership and the clock.
 */
#include "platform/dshow/BaseFilter.h"

#include "platform/dshow/BasePin.h"
#include "platform/dshow/Enumerators.h"
#include "platform/dshow/MessageWait.h"

namespace framclip {

// IBaseFilter derives from both of these, but only IBaseFilter itself is named in the Implements
// list.
HRESULT TBCBaseFilter::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (Offer<IMediaFilter>(this, iid, out) || Offer<IPersist>(this, iid, out))
        return S_OK;
    return Implements::NonDelegatingQueryInterface(iid, out);
}

STDMETHODIMP TBCBaseFilter::GetClassID(CLSID* classId) {
    if (!classId)
        return E_POINTER;
    *classId = FClassId;
    return S_OK;
}

void TBCBaseFilter::DeactivatePins() {
    for (TBCBasePin* pin : Pins())
        pin->Inactive();
}

std::unique_lock<TBCCritSec> TBCBaseFilter::TakeFilterLock() {
    return LockHandlingMessages(FFilterLock);
}

STDMETHODIMP TBCBaseFilter::Stop() {
    const auto lock = TakeFilterLock();
    // The state changes before the pins are told, so they already see a stopped filter in
    // Inactive. A second Stop finds the state unchanged and leaves them alone.
    if (FState.exchange(State_Stopped) != State_Stopped)
        DeactivatePins();
    return S_OK;
}

STDMETHODIMP TBCBaseFilter::Pause() {
    const auto lock = TakeFilterLock();
    if (FState == State_Stopped) {
        for (TBCBasePin* pin : Pins()) {
            // When one pin fails, every pin gets Inactive, even those not yet activated: if the
            // second of three fails, the third is told too. Overrides must therefore cope without
            // a preceding Active. The state is still stopped at this point.
            if (const HRESULT result = pin->Active(); FAILED(result)) {
                DeactivatePins();
                return result;
            }
        }
    }
    FState = State_Paused;
    return S_OK;
}

// Pausing first takes the lock by itself, so that a filter may ask its graph for something on the way out of
// the stopped state without holding it.
STDMETHODIMP TBCBaseFilter::Run(REFERENCE_TIME) {
    if (FState == State_Stopped) {
        if (const HRESULT result = Pause(); FAILED(result))
            return result;
    }
    const auto lock = TakeFilterLock();
    // Stopped again meanwhile by another thread, which the graph does not do.
    if (FState == State_Stopped)
        return VFW_E_WRONG_STATE;
    FState = State_Running;
    return S_OK;
}

STDMETHODIMP TBCBaseFilter::GetState(DWORD, FILTER_STATE* state) {
    if (!state)
        return E_POINTER;
    *state = FState;
    return S_OK;
}

STDMETHODIMP TBCBaseFilter::SetSyncSource(IReferenceClock* clock) {
    FClock.Exchange(clock);
    return S_OK;
}

STDMETHODIMP TBCBaseFilter::GetSyncSource(IReferenceClock** clock) {
    if (!clock)
        return E_POINTER;
    // The temporary copy keeps the clock alive until HandOut has added the caller's reference,
    // even if another thread sets a new clock meanwhile.
    HandOut(FClock.Get().Get(), clock);
    return S_OK;
}

STDMETHODIMP TBCBaseFilter::EnumPins(IEnumPins** pins) {
    return EnumeratePins(
        Owner(), [this] { return std::vector<IPin*>(Pins().begin(), Pins().end()); }, pins);
}

STDMETHODIMP TBCBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (!id || !pin)
        return E_POINTER;
    *pin = nullptr;
    for (TBCBasePin* candidate : Pins()) {
        // Either text will do, and the first pin that matches wins, even if a later one matches by
        // Id.
        if (candidate->Id() == id || candidate->Name() == id) {
            HandOut<IPin>(candidate, pin);
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

STDMETHODIMP TBCBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
    if (!info)
        return E_POINTER;
    // Held throughout, so that the name and the graph come from the same joining. A name too long
    // for achName is cut short.
    const auto membership = FMembership.Lock();
    lstrcpynW(info->achName, membership->Name.c_str(), std::size(info->achName));
    HandOut(membership->Graph, &info->pGraph);
    return S_OK;
}

STDMETHODIMP TBCBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    return Guarded([&] {
        // The event sink is queried before the membership lock is taken. On leaving, a null graph
        // also yields a null sink and an empty name.
        FMembership.Exchange({graph, Query<IMediaEventSink>(graph).Get(), name ? name : L""});
        return S_OK;
    });
}

void TBCBaseFilter::NotifyEvent(long code, LONG_PTR first, LONG_PTR second) {
    // The lock ends with this statement, so Notify runs without it and the graph may call back
    // into the filter.
    IMediaEventSink* const sink = FMembership.Lock()->Events;
    if (sink)
        sink->Notify(code, first, second);
}

}  // namespace framclip
