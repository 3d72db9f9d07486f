// A child window made from a dialog resource of this module.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/os/Win32Handles.h"

namespace framclip {

// Owns its window, which starts hidden, and registers no class: nothing of it is left when the module is
// unloaded. Should the parent take the window with it first, every operation does nothing from then on.
class Dialog {
public:
    // Throws when the window cannot be made.
    Dialog(int resourceId, HWND parent);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog();

    HWND Window() const { return FWindow; }
    HWND Item(int id) const { return GetDlgItem(FWindow, id); }
    LRESULT Send(int id, UINT message, WPARAM first = 0, LPARAM second = 0) const {
        return SendDlgItemMessageW(FWindow, id, message, first, second);
    }

    std::wstring Text(int id) const;
    void SetText(int id, const std::wstring& text) { SetDlgItemTextW(FWindow, id, text.c_str()); }

protected:
    void Embolden(int id);
    // Gives a label or a read-only edit box the background of a tooltip.
    void Highlight(int id, COLORREF textColor = GetSysColor(COLOR_INFOTEXT));
    void AddHint(int id, const wchar_t* hint);
    // For a push button. Enter would otherwise send its command to the frame, which does not know it.
    void ClickOnEnter(int id);

    // These may throw; the message then counts as not handled.
    virtual void OnCommand(int /*id*/, int /*code*/) {}
    virtual void OnNotify(const NMHDR&) {}

private:
    struct Highlighted {
        HWND Control;
        COLORREF TextColor;
    };

    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second) noexcept;
    INT_PTR Handle(UINT message, WPARAM first, LPARAM second);
    HBRUSH PrepareHighlight(HDC dc, HWND control) const;

    HWND FWindow = nullptr;
    OwnedHandle<HWND, DestroyWindow> FHints;
    GdiObject<HFONT> FBoldFont;
    std::vector<Highlighted> FHighlighted;
};

}  // namespace framclip
