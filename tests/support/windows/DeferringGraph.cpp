/*
 * Wraps the system's filter graph and carries out reconnections later, on a thread of its own,
 * rather than in the call that asks for them. Defer queues a job, Work takes the jobs in turn
 * after a random delay, and Carry does the work while it owns the graph's mutex. Hold keeps jobs
 * from starting, WaitForTeardown catches the moment when a peer is being disconnected, and Settle
 * waits for an empty queue and collects the results. FQueueLock guards the queue and is never held
 * while the worker waits for the mutex.
 */
#include "tests/support/windows/DeferringGraph.h"

#include <random>
#include <stdexcept>
#include <utility>

#include "platform/dshow/Apartment.h"
#include "platform/dshow/MessageWait.h"

namespace framclip::test {

// FTearingDown resets itself, so one signal lets one wait through. FIdle stays set until a job
// arrives and starts out set, so Settle returns at once when nothing was ever queued.
DeferringGraph::DeferringGraph(DWORD longestDelay, bool withReconnectEx)
    : FLongestDelay(longestDelay),
      FWithReconnectEx(withReconnectEx),
      FTearingDown(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      FLock(CreateMutexW(nullptr, FALSE, nullptr)),
      FIdle(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
    Require(CreateInProcess(CLSID_FilterGraph, FGraph), "Making the system's graph");
    FControl = Query<IMediaControl>(FGraph.Get());
    // Started last, because the thread uses the members above, and because an exception from
    // Require would otherwise destroy a running thread object, which ends the process.
    FWorker = std::thread([this] { Work(); });
}

DeferringGraph::~DeferringGraph() {
    {
        std::scoped_lock lock(FQueueLock);
        // Set under the lock, so that the worker cannot miss it between testing its condition and
        // going to sleep.
        FEnding = true;
    }
    FQueueChanged.notify_all();
    // Jobs still in the queue are carried out first, held or not, since the worker returns only
    // when the queue is empty.
    FWorker.join();
}

HRESULT DeferringGraph::NonDelegatingQueryInterface(REFIID iid, void** out) {
    // Must come before the fallback below, where the system's graph would be asked for the
    // interface instead.
    if (iid == __uuidof(IFilterGraph2) && !FWithReconnectEx)
        return E_NOINTERFACE;
    if (Offer<IFilterGraph>(this, iid, out) || Offer<IGraphBuilder>(this, iid, out))
        return S_OK;
    const HRESULT result = Implements::NonDelegatingQueryInterface(iid, out);
    // What this graph does not change, the system's answers for it.
    return result == E_NOINTERFACE ? FGraph->QueryInterface(iid, out) : result;
}

STDMETHODIMP DeferringGraph::AddFilter(IBaseFilter* filter, LPCWSTR name) {
    return UnderLock([&] {
        const HRESULT result = FGraph->AddFilter(filter, name);
        if (FAILED(result))
            return result;
        // The filter learns its graph only from this call; the name is the one that the graph chose.
        FILTER_INFO info{};
        filter->QueryFilterInfo(&info);
        // QueryFilterInfo returns the graph with a reference added, which would leak. The zeroed
        // structure keeps this test valid if the call fails.
        if (info.pGraph)
            info.pGraph->Release();
        // The system's graph has named itself to the filter by now; joining again makes the
        // filter's later requests come to this object.
        filter->JoinFilterGraph(this, info.achName);
        return result;
    });
}

STDMETHODIMP DeferringGraph::GetState(LONG timeout, OAFilterState* state) {
    return FControl->GetState(timeout, state);
}

void DeferringGraph::TakeLock() {
    // Messages are handled during the wait, so a thread that owns the mutex and sends one here is
    // not blocked. A mutex can be taken again by its owner, and each taking needs its own release.
    WaitHandlingMessages(FLock.get(), INFINITE);
}

STDMETHODIMP DeferringGraph::ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) {
    return Defer(pin, type);
}

HRESULT DeferringGraph::Defer(IPin* pin, const AM_MEDIA_TYPE* type) {
    if (!pin)
        return E_POINTER;
    ComPtr<IPin> peer;
    // Read once and stored in the job, so a later change affects later requests and not those
    // already queued.
    const Handling how = FHandling;
    if (FAILED(pin->ConnectedTo(peer.GetAddressOf())) || how == Handling::NotConnected)
        return S_FALSE;
    // Reports success but queues nothing, so Settle has no result for it.
    if (how == Handling::Forgotten)
        return S_OK;
    // The media type is copied, because the caller may free its own as soon as this call returns.
    Job job{pin, type ? std::optional<MediaType>(*type) : std::nullopt, how};
    {
        std::scoped_lock lock(FQueueLock);
        FJobs.push_back(std::move(job));
        // Reset under the same lock as the push, so the event cannot say idle while this job
        // waits.
        ResetEvent(FIdle.get());
    }
    FQueueChanged.notify_all();
    return S_OK;
}

void DeferringGraph::Work() {
    const ComApartment apartment;
    std::minstd_rand dice(GetCurrentThreadId());
    std::unique_lock lock(FQueueLock);
    for (;;) {
        FQueueChanged.wait(lock, [&] { return FEnding || (!FJobs.empty() && !FHeld); });
        // With an empty queue the wait ends only because of FEnding.
        if (FJobs.empty())
            return;
        Job job = std::move(FJobs.front());
        FJobs.pop_front();
        // Released for the delay and the work, so that Defer can queue more meanwhile, even from a
        // call made during the reconnection.
        lock.unlock();

        Sleep(FLongestDelay ? dice() % (FLongestDelay + 1) : 0);
        const HRESULT result = Carry(job);

        lock.lock();
        FResults.push_back(result);
        // Set after the result is stored and only if no job came in meanwhile, so Settle finds
        // every result.
        if (FJobs.empty())
            SetEvent(FIdle.get());
    }
}

HRESULT DeferringGraph::Carry(Job& job) {
    WaitForSingleObject(FLock.get(), INFINITE);
    // Leaves the graph paused or running, where the other ways stop it first.
    if (job.How == Handling::AsItStands) {
        const HRESULT result = PartAndConnect(job, false);
        ReleaseMutex(FLock.get());
        return result;
    }
    OAFilterState state = State_Stopped;
    FControl->GetState(0, &state);
    if (state != State_Stopped)
        FControl->Stop();
    const bool inOrder = job.How == Handling::PeerFirst || job.How == Handling::PinFirst;
    const HRESULT result = inOrder    ? PartAndConnect(job, job.How == Handling::PeerFirst)
                           : job.Type ? FGraph->ReconnectEx(job.Pin.Get(), &*job.Type)
                                      : FGraph->Reconnect(job.Pin.Get());
    // Returns to the earlier state even when the reconnection failed.
    if (state == State_Paused)
        FControl->Pause();
    else if (state == State_Running)
        FControl->Run();
    ReleaseMutex(FLock.get());
    return result;
}

HRESULT DeferringGraph::PartAndConnect(Job& job, bool peerFirst) {
    ComPtr<IPin> peer;
    // Asked again, since the connection may have gone while the job waited.
    if (FAILED(job.Pin->ConnectedTo(peer.GetAddressOf())))
        return VFW_E_NOT_CONNECTED;
    const auto letGo = [&](IPin* side) {
        if (side != peer.Get())
            return FGraph->Disconnect(side);
        // Signalled before the peer lets go; the pause after it, still under the mutex, gives a
        // waiting test time to act in the middle of the teardown.
        SetEvent(FTearingDown.get());
        const HRESULT result = FGraph->Disconnect(side);
        Sleep(FTeardown);
        return result;
    };
    // Disconnect frees one pin, so each side needs its own call. If the second fails, the first
    // stays disconnected.
    for (IPin* side : {peerFirst ? peer.Get() : job.Pin.Get(), peerFirst ? job.Pin.Get() : peer.Get()}) {
        if (const HRESULT result = letGo(side); FAILED(result))
            return result;
    }
    PIN_DIRECTION direction = PINDIR_OUTPUT;
    job.Pin->QueryDirection(&direction);
    const AM_MEDIA_TYPE* type = job.Type ? &*job.Type : nullptr;
    // ConnectDirect wants the output pin first, whichever side asked. A null type leaves the
    // choice to the pins.
    return direction == PINDIR_OUTPUT ? FGraph->ConnectDirect(job.Pin.Get(), peer.Get(), type)
                                      : FGraph->ConnectDirect(peer.Get(), job.Pin.Get(), type);
}

void DeferringGraph::WaitForTeardown() {
    // A teardown that began before this call still counts, as its signal is kept until a wait uses
    // it.
    if (!WaitHandlingMessages(FTearingDown.get(), 30'000))
        throw std::runtime_error("No peer began to let go in 30 s");
}

void DeferringGraph::Hold(bool held) {
    {
        std::scoped_lock lock(FQueueLock);
        // A job that the worker has already taken is not stopped.
        FHeld = held;
    }
    FQueueChanged.notify_all();
}

std::vector<HRESULT> DeferringGraph::Settle() {
    if (!WaitHandlingMessages(FIdle.get(), 30'000))
        throw std::runtime_error("The graph is still reconnecting after 30 s");
    std::scoped_lock lock(FQueueLock);
    // Empties the list, so the next call reports only newer results. They are in the order in
    // which the jobs ended.
    return std::exchange(FResults, {});
}

}  // namespace framclip::test
