// Owners for the handles of Windows. Only Win32 sources include this.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace framclip {

// The closing function is part of the type, so an owner need not store a pointer to it.
template <auto Close>
struct HandleCloser {
    template <class Handle>
    void operator()(Handle handle) const {
        Close(handle);
    }
};

// unique_ptr adds the pointer back, so it stores the handle itself. It does not call the closer
// for null.
template <class Handle, auto Close>
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<Close>>;

// Gives ReleaseDC the one-argument form that HandleCloser calls; the null window stands for the
// whole screen.
inline void ReleaseScreenDC(HDC dc) {
    ReleaseDC(nullptr, dc);
}

using KernelHandle = OwnedHandle<HANDLE, CloseHandle>;
using MemoryDC = OwnedHandle<HDC, DeleteDC>;
using ScreenDC = OwnedHandle<HDC, ReleaseScreenDC>;
template <class Handle>
using GdiObject = OwnedHandle<Handle, DeleteObject>;

}  // namespace framclip
