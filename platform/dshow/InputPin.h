#pragma once

#include "platform/dshow/BasePin.h"

namespace framclip {

// A pin that is handed samples. The derived class says what Receive does with them.
class TBCBaseInputPin : public Implements<TBCBasePin, IMemInputPin> {
public:
    TBCBaseInputPin(TBCBaseFilter& filter, std::wstring_view name) : Implements(filter, PINDIR_INPUT, name) {}

    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

    STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
    STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveMultiple(IMediaSample** samples, long count, long* processed) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

    void Inactive() override;

    // S_OK when a sample may be taken now, S_FALSE during a flush, else the reason why not.
    HRESULT CheckStreaming();
    // Hands a quality message to the sink that was set, or else upstream.
    HRESULT PassNotify(const Quality& quality);

protected:
    void ForgetPeer() override;

private:
    Locked<ComPtr<IMemAllocator>> FAllocator;
    std::atomic<bool> FFlushing = false;
};

}  // namespace framclip
