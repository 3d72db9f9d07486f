// Makes OK and Apply work in Wine's property frame, which shows pages but never applies them.
#pragma once

#include <windows.h>

#include <ocidl.h>

namespace framclip {

// That frame is a property sheet, so this listens in on the sheet's notifications to the page's parent for
// as long as it lives. On Windows it does nothing, and in any other kind of frame it hears nothing.
class WineFrame {
public:
    WineFrame(IPropertyPage& page, HWND parent);
    WineFrame(const WineFrame&) = delete;
    WineFrame& operator=(const WineFrame&) = delete;
    ~WineFrame() { Detach(); }

    void EnableApply() const;
    // Stops listening. A page keeps its frame until it is activated again or ends, because the call that
    // deactivates it may come from within the frame's window procedure.
    void Detach();

private:
    static LRESULT CALLBACK Procedure(HWND parent, UINT message, WPARAM first, LPARAM second, UINT_PTR self,
                                      DWORD_PTR) noexcept;

    IPropertyPage& FPage;
    HWND FParent = nullptr;  // While listening.
    HWND FSheet = nullptr;   // Once it has spoken.
};

}  // namespace framclip
