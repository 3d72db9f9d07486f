// The small things that all COM code here needs.
#pragma once

#include <windows.h>

#include <dshow.h>
#include <wrl/client.h>

#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

// MinGW's header declares these interfaces without telling __uuidof about them.
__CRT_UUID_DECL(IPinConnection, 0x4A9A62D3, 0x27D4, 0x403D, 0x91, 0xE9, 0x89, 0xF5, 0x40, 0xE5, 0x55, 0x34)
__CRT_UUID_DECL(IGraphConfig, 0x03A1EB8E, 0x32BF, 0x4245, 0x85, 0x02, 0x11, 0x4D, 0x08, 0xA9, 0xCB, 0x88)
__CRT_UUID_DECL(IMediaEvent, 0x56A868B6, 0x0AD4, 0x11CE, 0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70)
__CRT_UUID_DECL(IMediaPosition, 0x56A868B2, 0x0AD4, 0x11CE, 0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70)
__CRT_UUID_DECL(IVideoWindow, 0x56A868B4, 0x0AD4, 0x11CE, 0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70)
__CRT_UUID_DECL(IBasicVideo, 0x56A868B5, 0x0AD4, 0x11CE, 0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70)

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

// Fills an out-parameter with a copy that the caller frees with CoTaskMemFree.
inline HRESULT HandOutText(std::wstring_view text, wchar_t** out) {
    *out = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (!*out)
        return E_OUTOFMEMORY;
    (*out)[text.copy(*out, text.size())] = L'\0';
    return S_OK;
}

// In braces, as the registry has it.
inline std::wstring RegistryForm(REFGUID id) {
    wchar_t text[39] = {};
    StringFromGUID2(id, text, std::size(text));
    return text;
}

// For hosts: throws, with the code in its text, unless the result is a success.
inline void Require(HRESULT result, const char* what) {
    if (SUCCEEDED(result))
        return;
    char code[sizeof "0x80004005"];
    std::snprintf(code, sizeof code, "0x%08lX", result);
    throw std::runtime_error(std::string(what) + " failed with " + code);
}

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
