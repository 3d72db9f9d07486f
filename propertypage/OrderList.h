// A check list of video formats, with the up-down that reorders it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "platform/dshow/Dialog.h"

namespace framclip {

// A click on the box, a double-click or the space bar toggles a format, but never the last one that is
// checked. Ctrl with the up or down key does what the up-down does.
class OrderList {
public:
    OrderList(Dialog& panel, int listId, int upDownId);

    // Order texts are those of IFramclipper. Entries that name no format are left out.
    void FillOrderList(std::wstring_view order);
    std::wstring Order() const;

    // Takes the panel's notifications; true for one by which the user edited this list.
    bool OnNotify(const NMHDR& notice);

private:
    struct Entry {
        FormatCode Format;
        bool Checked;
    };

    HWND List() const { return FPanel.Item(FListId); }
    void ShowEntry(int index);
    void Select(int index);
    void Toggled(int index);
    bool MoveSelected(int step);

    Dialog& FPanel;
    const int FListId, FUpDownId;
    std::vector<Entry> FEntries;
    bool FShowing = false;  // The list view reports our own changes like the user's.
};

}  // namespace framclip
