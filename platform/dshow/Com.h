// The small things that all COM code here needs.
#pragma once

#include <windows.h>

#include <dshow.h>
#include <wrl/client.h>

#include <memory>
#include <new>

namespace framclip {

using Microsoft::WRL::ComPtr;

// Null when the object is null or lacks the interface.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object) {
    ComPtr<Interface> result;
    if (object)
        object->QueryInterface(IID_PPV_ARGS(result.GetAddressOf()));
    return result;
}

template <class Interface>
HRESULT CreateInProcess(REFCLSID classId, ComPtr<Interface>& object, IUnknown* outer = nullptr) {
    return CoCreateInstance(classId, outer, CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(object.ReleaseAndGetAddressOf()));
}

// Fills an out-parameter with a counted reference, or with null.
template <class Interface>
void HandOut(Interface* object, Interface** out) {
    if ((*out = object))
        object->AddRef();
}

struct TaskMemFree {
    void operator()(void* block) const { CoTaskMemFree(block); }
};
template <class T>
using TaskMemPtr = std::unique_ptr<T, TaskMemFree>;

// The body of a COM method that can throw runs inside this, so that no exception reaches the host.
template <class Body>
HRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace framclip
