#include "propertypage/PageWindow.h"

#include <commctrl.h>
#include <uxtheme.h>

#include "propertypage/Resources.h"

namespace framclip {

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
    Highlight(IDC_StatusLine, RGB(255, 0, 0));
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
