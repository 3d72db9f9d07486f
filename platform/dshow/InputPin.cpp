#include "platform/dshow/InputPin.h"

namespace framclip {

STDMETHODIMP TBCBaseInputPin::BeginFlush() {
    FFlushing = true;
    return S_OK;
}

STDMETHODIMP TBCBaseInputPin::EndFlush() {
    FFlushing = false;
    return S_OK;
}

STDMETHODIMP TBCBaseInputPin::GetAllocator(IMemAllocator** allocator) {
    if (!allocator)
        return E_POINTER;
    ComPtr<IMemAllocator> current = FAllocator.Get();
    const HRESULT result = current.Get() ? S_OK : CreateInProcess(CLSID_MemoryAllocator, current);
    HandOut(current.Get(), allocator);
    FAllocator.Exchange(current);
    return result;
}

// Read-only or not is all one: no filter built on this pin writes to what it receives.
STDMETHODIMP TBCBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL) {
    if (!allocator)
        return E_POINTER;
    FAllocator.Exchange(allocator);
    return S_OK;
}

STDMETHODIMP TBCBaseInputPin::ReceiveMultiple(IMediaSample** samples, long count, long* processed) {
    if (!samples || !processed)
        return E_POINTER;
    for (*processed = 0; *processed < count; ++*processed) {
        if (const HRESULT result = Receive(samples[*processed]); result != S_OK)
            return result;
    }
    return S_OK;
}

// Decommitting frees an upstream thread that waits for a buffer.
void TBCBaseInputPin::Inactive() {
    FFlushing = false;
    if (const auto allocator = FAllocator.Get())
        allocator->Decommit();
}

// The allocator is upstream's to decommit: its pin may be going on with another connection.
void TBCBaseInputPin::ForgetPeer() {
    FAllocator.Exchange(nullptr);
    TBCBasePin::ForgetPeer();
}

HRESULT TBCBaseInputPin::CheckStreaming() {
    if (!IsConnected())
        return VFW_E_NOT_CONNECTED;
    if (Filter().State() == State_Stopped)
        return VFW_E_WRONG_STATE;
    return FFlushing ? S_FALSE : S_OK;
}

HRESULT TBCBaseInputPin::PassNotify(const Quality& quality) {
    ComPtr<IQualityControl> receiver = QualitySink();
    if (!receiver.Get())
        receiver = Query<IQualityControl>(Peer().Get());
    return receiver.Get() ? receiver->Notify(&Filter(), quality) : VFW_E_NOT_FOUND;
}

}  // namespace framclip
