#include "platform/dshow/WineFrame.h"

#include <commctrl.h>

#include <utility>

#include "platform/dshow/Com.h"

namespace framclip {

WineFrame::WineFrame(IPropertyPage& page, HWND parent) : FPage(page) {
    const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (underWine && SetWindowSubclass(parent, Procedure, reinterpret_cast<UINT_PTR>(this), 0))
        FParent = parent;
}

void WineFrame::Detach() {
    if (FParent)
        RemoveWindowSubclass(std::exchange(FParent, nullptr), Procedure, reinterpret_cast<UINT_PTR>(this));
}

void WineFrame::EnableApply() const {
    if (FParent && FSheet)
        PropSheet_Changed(FSheet, FParent);
}

LRESULT CALLBACK WineFrame::Procedure(HWND parent, UINT message, WPARAM first, LPARAM second, UINT_PTR self,
                                      DWORD_PTR) noexcept {
    auto& frame = *reinterpret_cast<WineFrame*>(self);
    if (message == WM_NOTIFY) {
        const auto& notice = *reinterpret_cast<const NMHDR*>(second);
        if (notice.code == PSN_SETACTIVE)
            frame.FSheet = notice.hwndFrom;
        if (notice.code == PSN_APPLY) {
            // Apply may wait, and the sheet may close meanwhile and let go of the page, which owns this.
            const ComPtr<IPropertyPage> page = &frame.FPage;
            // The sheet stays open, so that the user can read what went wrong; an answer other than S_OK,
            // a success code too, has left the page's changes unapplied.
            if (page->IsPageDirty() == S_OK && page->Apply() != S_OK)
                return PSNRET_INVALID_NOCHANGEPAGE;
            return DefSubclassProc(parent, message, first, second);
        }
    }
    // Early, because the sheet deactivates the page while it handles this message.
    if (message == WM_DESTROY)
        frame.Detach();
    return DefSubclassProc(parent, message, first, second);
}

}  // namespace framclip
