#include "propertypage/PageWindow.h"

#include <commctrl.h>
#include <uxtheme.h>

#include "propertypage/Resources.h"

namespace framclip {
namespace {

constexpr COLORREF StatusTextColor = RGB(255, 0, 0);

// Draws a bevel one pixel wide along the inside of `area`, and leaves the area within it.
void DrawBevel(HDC canvas, RECT& area, int topLeftColor, int bottomRightColor) {
    const auto fill = [&](LONG left, LONG top, LONG right, LONG bottom, int color) {
        const RECT line = {left, top, right, bottom};
        FillRect(canvas, &line, GetSysColorBrush(color));
    };
    fill(area.left, area.top, area.right, area.top + 1, topLeftColor);
    fill(area.left, area.top, area.left + 1, area.bottom, topLeftColor);
    fill(area.left, area.bottom - 1, area.right, area.bottom, bottomRightColor);
    fill(area.right - 1, area.top, area.right, area.bottom, bottomRightColor);
    InflateRect(&area, -1, -1);
}

// The status line is a panel: a raised outer bevel and a lowered inner one around the tooltip colour,
// with the text in the line's own font.
void PaintStatusLine(HWND line) {
    PAINTSTRUCT paint;
    const HDC canvas = BeginPaint(line, &paint);
    RECT area;
    GetClientRect(line, &area);
    DrawBevel(canvas, area, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    DrawBevel(canvas, area, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    FillRect(canvas, &area, GetSysColorBrush(COLOR_INFOBK));

    wchar_t text[200] = {};
    const int length = GetWindowTextW(line, text, std::size(text));
    const HGDIOBJ font = SelectObject(canvas, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
    SetTextColor(canvas, StatusTextColor);
    SetBkMode(canvas, TRANSPARENT);
    SIZE space = {};
    GetTextExtentPoint32W(canvas, L" ", 1, &space);
    area.left += space.cx;
    DrawTextW(canvas, text, length, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(canvas, font);
    EndPaint(line, &paint);
}

LRESULT CALLBACK StatusLineProcedure(HWND line, UINT message, WPARAM first, LPARAM second, UINT_PTR,
                                     DWORD_PTR) noexcept {
    switch (message) {
    case WM_PAINT: PaintStatusLine(line); return 0;
    case WM_ERASEBKGND: return TRUE;
    // A static control paints a new text at once, without WM_PAINT.
    case WM_SETTEXT: {
        const LRESULT result = DefSubclassProc(line, message, first, second);
        InvalidateRect(line, nullptr, TRUE);
        return result;
    }
    case WM_NCDESTROY: RemoveWindowSubclass(line, StatusLineProcedure, 0); break;
    }
    return DefSubclassProc(line, message, first, second);
}

}  // namespace

PageWindow::PageWindow(HWND parent, PageSettings& settings, PageEvents& events)
    : Dialog(IDD_Page, parent),
      FOptions(Window(), settings, events),
      FInfo(Window(), events),
      FAbout(Window()) {
    const HWND tabs = Item(IDC_Tabs);
    for (const wchar_t* title : {L"Options", L"Info", L"About"}) {
        TCITEMW tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<wchar_t*>(title);
        TabCtrl_InsertItem(tabs, TabCtrl_GetItemCount(tabs), &tab);
    }

    // The panels lie on the tab control as its siblings, so that both are stops of the Tab key.
    RECT body = {};
    GetClientRect(tabs, &body);
    TabCtrl_AdjustRect(tabs, FALSE, &body);
    for (const HWND panel : Panels()) {
        SetWindowPos(panel, HWND_TOP, body.left, body.top, body.right - body.left, body.bottom - body.top,
                     SWP_NOACTIVATE);
        EnableThemeDialogTexture(panel, ETDT_ENABLETAB);
    }
    ShowWindow(FOptions.Window(), SW_SHOW);

    Embolden(IDC_StatusLine);
    SetWindowSubclass(Item(IDC_StatusLine), StatusLineProcedure, 0, 0);
}

void PageWindow::ShowContent(const MediaInfo& info) {
    FOptions.ShowSettings();
    FInfo.ShowMediaInfo(info);
}

void PageWindow::ShowStatus(const std::wstring& status) {
    SetText(IDC_StatusLine, status);
}

void PageWindow::ShowApplied(const std::wstring& status) {
    FOptions.ShowHeldNumbers();
    ShowStatus(status);
}

void PageWindow::OnNotify(const NMHDR& notice) {
    if (notice.idFrom == IDC_Tabs && notice.code == TCN_SELCHANGE)
        ShowSelectedPanel();
}

void PageWindow::ShowSelectedPanel() {
    const HWND tabs = Item(IDC_Tabs);
    const HWND selected = Panels().at(TabCtrl_GetCurSel(tabs));
    // Whoever walks the tabs with the arrow keys keeps the focus there.
    const bool focusOnTabs = GetFocus() == tabs;
    for (const HWND panel : Panels())
        ShowWindow(panel, panel == selected ? SW_SHOW : SW_HIDE);
    if (!focusOnTabs)
        SetFocus(selected == FAbout.Window() ? tabs : GetNextDlgTabItem(selected, nullptr, FALSE));
}

}  // namespace framclip
