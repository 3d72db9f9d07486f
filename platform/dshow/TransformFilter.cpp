#include "platform/dshow/TransformFilter.h"

#include "platform/dshow/MessageWait.h"

namespace framclip {

STDMETHODIMP TBCTransformFilter::Stop() {
    const auto lock = TakeFilterLock();
    if (State() == State_Stopped)
        return S_OK;
    // First, for it frees a streaming thread that waits for a buffer.
    TBCBaseFilter::Stop();

    const auto receiving = LockHandlingMessages(FReceiveLock);
    FOutput.Inactive();  // The last sample may have changed the output type, and so committed again.
    FOutput.ForgetFlushes();
    StopStreaming();
    return S_OK;
}

STDMETHODIMP TBCTransformFilter::Pause() {
    const auto lock = TakeFilterLock();
    if (State() != State_Stopped)
        return TBCBaseFilter::Pause();

    const auto receiving = LockHandlingMessages(FReceiveLock);
    HRESULT result = Guarded([&] {
        StartStreaming();
        return TBCBaseFilter::Pause();
    });
    if (FAILED(result)) {
        StopStreaming();
    } else if (const auto downstream = FOutput.Peer(); downstream.Get() && !FInput.IsConnected()) {
        // No sample will ever come, and the renderer would wait for one.
        downstream->EndOfStream();
    }
    return result;
}

STDMETHODIMP TBCTransformFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    FOutput.ForgetGraphRequests();
    return TBCBaseFilter::JoinFilterGraph(graph, name);
}

}  // namespace framclip
