/*
 * Keeps video formats and their check marks in FEntries, with row i of a list view showing entry
 * i. FillOrderList parses an order text into entries and rows, and Order writes the entries back
 * as text. OnNotify takes the notifications of the list and its up-down, changes the entries first
 * and the rows after, and answers whether that was an edit. ListProcedure feeds it by turning
 * further gestures into the same notifications, while FShowing hides those raised by filling in
 * rows.
 */
#include "propertypage/OrderList.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <ranges>

#include "propertypage/Choices.h"
#include "propertypage/Numbers.h"
#include "propertypage/ScopedFlag.h"

namespace framclip {
namespace {

std::wstring DisplayName(FormatCode format) {
    return format == FormatCode::RGB555   ? L"RGB15"
           : format == FormatCode::RGB565 ? L"RGB16"
                                          : FormatName(format);
}

// Turns the two gestures that a list view lacks into the notifications of a check box and of the up-down.
LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM first, LPARAM second, UINT_PTR,
                               DWORD_PTR upDownId) noexcept {
    if (message == WM_LBUTTONDBLCLK) {
        LVHITTESTINFO hit = {};
        hit.pt = {GET_X_LPARAM(second), GET_Y_LPARAM(second)};
        // Outside the rows the test gives -1. The new check state raises LVN_ITEMCHANGED, so
        // OnNotify sees a double-click as it sees a click on the box.
        if (ListView_HitTest(list, &hit) >= 0)
            ListView_SetCheckState(list, hit.iItem, !ListView_GetCheckState(list, hit.iItem));
        return 0;
    }
    if (message == WM_KEYDOWN && (first == VK_UP || first == VK_DOWN) && GetKeyState(VK_CONTROL) < 0) {
        // Carries the up-down's id although it comes from the list, since OnNotify goes by the id
        // and the sign of iDelta.
        NMUPDOWN move = {{list, upDownId, UDN_DELTAPOS}, 0, first == VK_UP ? -1 : 1};
        SendMessageW(GetParent(list), WM_NOTIFY, upDownId, reinterpret_cast<LPARAM>(&move));
        return 0;
    }
    // A list view looks the same disabled: grey it as an edit box greys, and show no selection.
    if (message == WM_ENABLE) {
        const LONG style = GetWindowLongW(list, GWL_STYLE);
        // A disabled list has no focus, so without LVS_SHOWSELALWAYS its selection is not drawn.
        SetWindowLongW(list, GWL_STYLE, first ? style | LVS_SHOWSELALWAYS : style & ~LVS_SHOWSELALWAYS);
        const COLORREF background = GetSysColor(first ? COLOR_WINDOW : COLOR_BTNFACE);
        ListView_SetBkColor(list, background);
        ListView_SetTextBkColor(list, background);
        ListView_SetTextColor(list, GetSysColor(first ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        InvalidateRect(list, nullptr, TRUE);
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, ListProcedure, 0);
    return DefSubclassProc(list, message, first, second);
}

// A row's height depends on the font and the version of the controls, and only a real row tells it.
int RowHeight(HWND emptyList) {
    const LVITEMW item = {};
    RECT row = {};
    ListView_InsertItem(emptyList, &item);
    ListView_GetItemRect(emptyList, 0, &row, LVIR_BOUNDS);
    ListView_DeleteAllItems(emptyList);
    // At least 1, because the constructor takes a remainder by it.
    return std::max<int>(row.bottom - row.top, 1);
}

void Shorten(HWND control, int pixels) {
    RECT area = {};
    GetWindowRect(control, &area);
    SetWindowPos(control, nullptr, 0, 0, area.right - area.left, area.bottom - area.top - pixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

OrderList::OrderList(Dialog& panel, int listId, int upDownId)
    : FPanel(panel), FListId(listId), FUpDownId(upDownId) {
    ListView_SetExtendedListViewStyle(List(), LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT area = {};
    GetClientRect(List(), &area);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = area.right - GetSystemMetrics(SM_CXVSCROLL);
    ListView_InsertColumn(List(), 0, &column);
    SetWindowSubclass(List(), ListProcedure, 0, upDownId);

    // Cuts off the part of a row at the bottom: with 100 pixels and rows of 17, 100 % 17 = 15 go
    // and five whole rows stay. The up-down loses as much, to keep pace with the list.
    const int partOfRow = area.bottom % RowHeight(List());
    for (const int id : {listId, upDownId})
        Shorten(panel.Item(id), partOfRow);

    // Only the arrows' direction counts. In a reversed range, up is towards the smaller index.
    panel.Send(upDownId, UDM_SETRANGE32, 1, 0);
}

void OrderList::FillOrderList(std::wstring_view order) {
    FEntries.clear();
    for (const auto part : std::views::split(order, L';')) {
        const std::wstring_view entry(part.begin(), part.end());
        const bool unchecked = entry.starts_with(L'-');
        // The bool serves as the offset that skips the minus, so "-5" gives 5, unchecked. A part
        // that is no number gives 0, which the range test drops.
        const int code = ParseWhole(entry.substr(unchecked)).value_or(0);
        if (code >= 1 && code <= std::ssize(AllFormats))
            FEntries.push_back({static_cast<FormatCode>(code), !unchecked});
    }

    const ScopedFlag showing(FShowing);
    ListView_DeleteAllItems(List());
    for (LVITEMW item = {}; item.iItem < std::ssize(FEntries); ++item.iItem) {
        ListView_InsertItem(List(), &item);
        ShowEntry(item.iItem);
    }
    Select(0);
}

std::wstring OrderList::Order() const {
    std::wstring order;
    for (const auto [format, checked] : FEntries)
        order += (checked ? L'+' : L'-') + std::to_wstring(static_cast<int>(format)) + L';';
    return order;
}

bool OrderList::OnNotify(const NMHDR& notice) {
    const int id = notice.idFrom;
    if (id == FUpDownId && notice.code == UDN_DELTAPOS)
        return MoveSelected(reinterpret_cast<const NMUPDOWN&>(notice).iDelta < 0 ? -1 : 1);
    if (id != FListId || notice.code != LVN_ITEMCHANGED || FShowing)
        return false;

    const int index = reinterpret_cast<const NMLISTVIEW&>(notice).iItem;
    // The notification also comes for a changed selection or focus, so only a box that differs
    // from its entry counts as toggled.
    if (index < 0 || index >= std::ssize(FEntries) ||
        FEntries[index].Checked == (ListView_GetCheckState(List(), index) != 0))
        return false;
    Toggled(index);
    return true;
}

void OrderList::ShowEntry(int index) {
    // Within FillOrderList the flag is already up, and this guard then puts back true, not false.
    const ScopedFlag showing(FShowing);
    std::wstring name = DisplayName(FEntries[index].Format);
    ListView_SetItemText(List(), index, 0, name.data());
    ListView_SetCheckState(List(), index, FEntries[index].Checked);
}

void OrderList::Select(int index) {
    ListView_SetItemState(List(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(List(), index, FALSE);
}

void OrderList::Toggled(int index) {
    bool& checked = FEntries[index].Checked;
    // The box has already changed on the screen. If this is the only checked entry it stays true,
    // and ShowEntry puts the mark back; with two checked it turns false.
    checked = !checked || std::ranges::count(FEntries, true, &Entry::Checked) == 1;
    ShowEntry(index);
    Select(index);
}

bool OrderList::MoveSelected(int step) {
    const int from = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
    if (from < 0 || from >= std::ssize(FEntries))
        return false;
    // At either end the row swaps with itself: with four entries, a step of +1 from 3 is clamped
    // from 4 to 3.
    const int to = std::clamp<int>(from + step, 0, std::ssize(FEntries) - 1);
    std::swap(FEntries[from], FEntries[to]);
    ShowEntry(from);
    ShowEntry(to);
    Select(to);
    return true;
}

}  // namespace framclip
