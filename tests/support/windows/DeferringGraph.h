// A filter graph that reconnects pins as the documentation describes: Reconnect and ReconnectEx answer at
// once, and the graph disconnects and connects the pins later, on a thread of its own. Everything else is
// the system's graph, which the filters added through this one know only as this one.
//
// When its time comes, the graph's thread takes the graph's lock, stops a graph that is not stopped,
// reconnects and puts the graph back in the state that it was in, as a graph does when the display changes
// under a renderer. A thread that waits for the graph's lock handles its window messages meanwhile, as a
// player's does: the graph's work may need a window of that thread. It may also be told to handle requests
// as other graphs may: refuse them at once, or reconnect as the graph stands.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dshow/MediaType.h"
#include "platform/dshow/Unknown.h"
#include "platform/os/Win32Handles.h"

namespace framclip::test {

class DeferringGraph final : public Implements<TBCUnknown, IFilterGraph2, IMediaControl> {
public:
    // Each reconnection waits for a time drawn from [0, `longestDelay`] ms before it starts. Without
    // `withReconnectEx` the graph has no IFilterGraph2, as older ones had not.
    explicit DeferringGraph(DWORD longestDelay = 200, bool withReconnectEx = true);
    ~DeferringGraph() override;

    // What the graph does with the requests that come from now on.
    enum class Handling {
        Later,         // Takes them, and stops the graph to reconnect.
        NotConnected,  // Answers S_FALSE, as for a pin that is not connected.
        // Takes them, and later parts the pin from its peer, the pin first, without stopping the graph:
        // a pin that may not disconnect while running makes it fail in its own Disconnect.
        AsItStands,
        Forgotten,  // Takes them, and never acts.
        // Take them, and later, stopped, part the pin's peer first or the pin first, and connect them
        // again. The peer is a renderer slow to let go: its disconnection takes the teardown's time.
        PeerFirst,
        PinFirst,
    };
    void Handle(Handling handling) { FHandling = handling; }
    // In ms; 0 at first.
    void SetTeardown(DWORD teardown) { FTeardown = teardown; }
    // Until the peer begins to let go, in a reconnection that parts the pins itself, handling window
    // messages meanwhile. Throws after 30 s.
    void WaitForTeardown();
    // While held, the requests wait in the queue.
    void Hold(bool held);

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    // Waits until every reconnection asked for so far is done, handling window messages meanwhile, and
    // returns the graph's results of those since the last call. Throws after 30 s.
    std::vector<HRESULT> Settle();

    // IFilterGraph
    STDMETHODIMP AddFilter(IBaseFilter* filter, LPCWSTR name) override;
    STDMETHODIMP RemoveFilter(IBaseFilter* filter) override {
        return UnderLock([&] { return FGraph->RemoveFilter(filter); });
    }
    STDMETHODIMP EnumFilters(IEnumFilters** filters) override { return FGraph->EnumFilters(filters); }
    STDMETHODIMP FindFilterByName(LPCWSTR name, IBaseFilter** filter) override {
        return FGraph->FindFilterByName(name, filter);
    }
    STDMETHODIMP ConnectDirect(IPin* out, IPin* in, const AM_MEDIA_TYPE* type) override {
        return UnderLock([&] { return FGraph->ConnectDirect(out, in, type); });
    }
    STDMETHODIMP Reconnect(IPin* pin) override { return Defer(pin, nullptr); }
    STDMETHODIMP Disconnect(IPin* pin) override {
        return UnderLock([&] { return FGraph->Disconnect(pin); });
    }
    STDMETHODIMP SetDefaultSyncSource() override { return FGraph->SetDefaultSyncSource(); }

    // IGraphBuilder
    STDMETHODIMP Connect(IPin* out, IPin* in) override {
        return UnderLock([&] { return FGraph->Connect(out, in); });
    }
    STDMETHODIMP Render(IPin* out) override {
        return UnderLock([&] { return FGraph->Render(out); });
    }
    STDMETHODIMP RenderFile(LPCWSTR file, LPCWSTR playList) override {
        return UnderLock([&] { return FGraph->RenderFile(file, playList); });
    }
    STDMETHODIMP AddSourceFilter(LPCWSTR file, LPCWSTR name, IBaseFilter** filter) override {
        return UnderLock([&] { return FGraph->AddSourceFilter(file, name, filter); });
    }
    STDMETHODIMP SetLogFile(DWORD_PTR file) override { return FGraph->SetLogFile(file); }
    STDMETHODIMP Abort() override { return FGraph->Abort(); }
    STDMETHODIMP ShouldOperationContinue() override { return FGraph->ShouldOperationContinue(); }

    // IFilterGraph2
    STDMETHODIMP AddSourceFilterForMoniker(IMoniker* moniker, IBindCtx* context, LPCWSTR name,
                                           IBaseFilter** filter) override {
        return UnderLock([&] { return FGraph->AddSourceFilterForMoniker(moniker, context, name, filter); });
    }
    STDMETHODIMP ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP RenderEx(IPin* out, DWORD flags, DWORD* context) override {
        return UnderLock([&] { return FGraph->RenderEx(out, flags, context); });
    }

    // IDispatch, for IMediaControl
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return FControl->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return FControl->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return FControl->GetIDsOfNames(iid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return FControl->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IMediaControl
    STDMETHODIMP Run() override {
        return UnderLock([&] { return FControl->Run(); });
    }
    STDMETHODIMP Pause() override {
        return UnderLock([&] { return FControl->Pause(); });
    }
    STDMETHODIMP Stop() override {
        return UnderLock([&] { return FControl->Stop(); });
    }
    STDMETHODIMP GetState(LONG timeout, OAFilterState* state) override;
    STDMETHODIMP RenderFile(BSTR file) override {
        return UnderLock([&] { return FControl->RenderFile(file); });
    }
    STDMETHODIMP AddSourceFilter(BSTR file, IDispatch** filter) override {
        return UnderLock([&] { return FControl->AddSourceFilter(file, filter); });
    }
    STDMETHODIMP get_FilterCollection(IDispatch** filters) override {
        return FControl->get_FilterCollection(filters);
    }
    STDMETHODIMP get_RegFilterCollection(IDispatch** filters) override {
        return FControl->get_RegFilterCollection(filters);
    }
    STDMETHODIMP StopWhenReady() override {
        return UnderLock([&] { return FControl->StopWhenReady(); });
    }

private:
    struct Job {
        ComPtr<IPin> Pin;
        std::optional<MediaType> Type;
        Handling How;
    };

    HRESULT Defer(IPin* pin, const AM_MEDIA_TYPE* type);
    void Work();
    HRESULT Carry(Job& job);
    // Disconnects the pin and its peer, in this order or the other, and connects them again.
    HRESULT PartAndConnect(Job& job, bool peerFirst);

    // Runs `call` with the graph's lock held, taking it as a player's thread does.
    template <class Call>
    HRESULT UnderLock(Call call) {
        TakeLock();
        const HRESULT result = call();
        ReleaseMutex(FLock.get());
        return result;
    }
    void TakeLock();

    const DWORD FLongestDelay;
    const bool FWithReconnectEx;
    std::atomic<Handling> FHandling = Handling::Later;
    std::atomic<DWORD> FTeardown = 0;
    const KernelHandle FTearingDown;  // Auto-reset: set as a peer begins to let go.
    ComPtr<IFilterGraph2> FGraph;
    ComPtr<IMediaControl> FControl;
    const KernelHandle FLock;  // The graph's lock, a mutex that a waiting thread can handle messages beside.

    std::mutex FQueueLock;
    std::condition_variable FQueueChanged;
    std::deque<Job> FJobs;
    bool FWorking = false;
    bool FHeld = false;
    bool FEnding = false;
    std::vector<HRESULT> FResults;
    const KernelHandle FIdle;  // Set while no job is queued or under way.
    std::thread FWorker;
};

}  // namespace framclip::test
