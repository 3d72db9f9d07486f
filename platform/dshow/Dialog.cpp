#include "platform/dshow/Dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/dshow/ClassFactory.h"

namespace framclip {
namespace {

LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM first, LPARAM second, UINT_PTR,
                                 DWORD_PTR) noexcept {
    if (message == WM_KEYDOWN && first == VK_RETURN)
        return SendMessageW(button, BM_CLICK, 0, 0);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(button, ButtonProcedure, 0);
    const LRESULT result = DefSubclassProc(button, message, first, second);
    return message == WM_GETDLGCODE && first == VK_RETURN ? result | DLGC_WANTMESSAGE : result;
}

// On a page that shows the tab's texture, a disabled edit box would otherwise keep the white of an enabled
// one.
bool IsDisabledEditBox(HWND control) {
    wchar_t kind[8] = {};
    GetClassNameW(control, kind, std::size(kind));
    return !IsWindowEnabled(control) && lstrcmpiW(kind, WC_EDITW) == 0;
}

HBRUSH PrepareDisabled(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace

Dialog::Dialog(int resourceId, HWND parent) {
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    FWindow = CreateDialogW(ThisModule(), MAKEINTRESOURCEW(resourceId), parent, Procedure);
    if (!FWindow)
        throw std::runtime_error("Cannot create a dialog");
    SetWindowLongPtrW(FWindow, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
}

Dialog::~Dialog() {
    if (FWindow)
        DestroyWindow(FWindow);
}

std::wstring Dialog::Text(int id) const {
    std::wstring text(GetWindowTextLengthW(Item(id)), L'\0');
    text.resize(GetDlgItemTextW(FWindow, id, text.data(), text.size() + 1));
    return text;
}

void Dialog::Embolden(int id) {
    if (!FBoldFont) {
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(Send(id, WM_GETFONT)), sizeof font, &font);
        font.lfWeight = FW_BOLD;
        FBoldFont.reset(CreateFontIndirectW(&font));
    }
    Send(id, WM_SETFONT, reinterpret_cast<WPARAM>(FBoldFont.get()));
}

void Dialog::Highlight(int id, COLORREF textColor) {
    FHighlighted.push_back({Item(id), textColor});
}

void Dialog::AddHint(int id, const wchar_t* hint) {
    if (!FHints) {
        FHints.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                                     0, 0, FWindow, nullptr, ThisModule(), nullptr));
    }
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // Hosts without a manifest have controls that refuse the full size.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = FWindow;
    tool.uId = reinterpret_cast<UINT_PTR>(Item(id));
    tool.lpszText = const_cast<wchar_t*>(hint);
    SendMessageW(FHints.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Dialog::ClickOnEnter(int id) {
    SetWindowSubclass(Item(id), ButtonProcedure, 0, 0);
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM first, LPARAM second) noexcept {
    auto* const dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    try {
        return dialog ? dialog->Handle(message, first, second) : FALSE;
    } catch (...) {
        return FALSE;
    }
}

INT_PTR Dialog::Handle(UINT message, WPARAM first, LPARAM second) {
    switch (message) {
    case WM_COMMAND: OnCommand(LOWORD(first), HIWORD(first)); break;
    case WM_NOTIFY: OnNotify(*reinterpret_cast<const NMHDR*>(second)); break;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            PrepareHighlight(reinterpret_cast<HDC>(first), reinterpret_cast<HWND>(second)));
    // The property frame of Windows takes this style from its pages. Without it the Tab key does not enter
    // the page, and a dialog manager that starts inside it never comes back to where it began, and hangs.
    case WM_STYLECHANGING:
        if (static_cast<int>(first) == GWL_EXSTYLE)
            reinterpret_cast<STYLESTRUCT*>(second)->styleNew |= WS_EX_CONTROLPARENT;
        break;
    // A tooltip belongs to the top-level window, which may well outlive this one.
    case WM_DESTROY: FHints.reset(); break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(FWindow, DWLP_USER, 0);
        FWindow = nullptr;
        break;
    }
    return FALSE;
}

HBRUSH Dialog::PrepareHighlight(HDC dc, HWND control) const {
    const auto found = std::ranges::find(FHighlighted, control, &Highlighted::Control);
    if (found == FHighlighted.end())
        return IsDisabledEditBox(control) ? PrepareDisabled(dc) : nullptr;
    SetTextColor(dc, found->TextColor);
    SetBkColor(dc, GetSysColor(COLOR_INFOBK));
    return GetSysColorBrush(COLOR_INFOBK);
}

}  // namespace framclip
