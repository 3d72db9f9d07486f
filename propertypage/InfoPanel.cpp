/*
 * Shows the media types of both pins as text and runs the dialog that saves the graph.
 * ReadMediaInfo asks the filter and ShowMediaInfo puts the result into the two memos, so the panel
 * keeps no reference to the filter. A click on the button goes out through PageEvents, and
 * SaveGraphInteractively does the work with a filter handed in by its caller.
 */
#include "propertypage/InfoPanel.h"

#include <commctrl.h>
#include <commdlg.h>

#include "platform/dshow/MediaType.h"
#include "propertypage/MediaTypeText.h"
#include "propertypage/Resources.h"

namespace framclip {
namespace {

using TypeGetter = decltype(&IFramclipper::GetInputMediaType);

// The two member pointers select the pin, so one function serves input and output.
std::wstring PinText(IFramclipper& filter, TypeGetter connected, TypeGetter preferred) {
    if (MediaType type; (filter.*connected)(&type) == S_OK)
        return MediaTypeToText(type);
    // Starts from a fresh type, so that nothing left by the failed query gets into the text.
    MediaType type;
    (filter.*preferred)(&type);
    return MediaTypeToText(type);
}

// A memo would keep Tab, Enter and Escape from the frame, and select all its text on being entered.
LRESULT CALLBACK MemoProcedure(HWND memo, UINT message, WPARAM first, LPARAM second, UINT_PTR,
                               DWORD_PTR) noexcept {
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // A subclass has to be removed before its window is gone. The message is still passed on
    // below.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(memo, MemoProcedure, 0);
    return DefSubclassProc(memo, message, first, second);
}

}  // namespace

MediaInfo ReadMediaInfo(IFramclipper& filter) {
    using I = IFramclipper;
    return {
        L"INPUT MEDIA TYPE:\r\n" + PinText(filter, &I::GetInputConnectionMediaType, &I::GetInputMediaType),
        L"OUPUT MEDIA TYPE:\r\n" + PinText(filter, &I::GetOutputConnectionMediaType, &I::GetOutputMediaType)};
}

void SaveGraphInteractively(HWND owner, IFramclipper& filter) {
    // The dialog takes its initial name from this buffer, so it must start as an empty string.
    wchar_t fileName[MAX_PATH] = {};
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    // Pairs of label and pattern, closed by two nulls: the last one written and the literal's own.
    request.lpstrFilter = L"GraphEdit files (*.grf)\0*.grf\0All files (*.*)\0*.*\0";
    request.lpstrDefExt = L"grf";
    request.lpstrFile = fileName;
    request.nMaxFile = std::size(fileName);
    // OFN_NOCHANGEDIR keeps the dialog from changing the current directory, which belongs to the
    // whole host process.
    request.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                    OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    // Zero means cancelled or failed; both end without a message.
    if (!GetSaveFileNameW(&request))
        return;

    if (filter.SaveGraph(fileName) == S_OK)
        MessageBoxW(owner, L"Graph saved sucessfully!", L"Success!", MB_ICONINFORMATION);
    else
        MessageBoxW(owner, L"Error saving graph to file!", L"Error!", MB_ICONEXCLAMATION);
}

InfoPanel::InfoPanel(HWND parent, PageEvents& events) : Dialog(IDD_InfoPanel, parent), FEvents(events) {
    for (const int id : {IDC_InputMemo, IDC_OutputMemo}) {
        Highlight(id);
        // The procedure and the id 0 together identify the subclass, and the removal in
        // MemoProcedure must name the same pair.
        SetWindowSubclass(Item(id), MemoProcedure, 0, 0);
    }
    ClickOnEnter(IDC_SaveGraph);
}

void InfoPanel::ShowMediaInfo(const MediaInfo& info) {
    SetText(IDC_InputMemo, info.Input);
    SetText(IDC_OutputMemo, info.Output);
}

void InfoPanel::OnCommand(int id, int code) {
    if (id == IDC_SaveGraph && code == BN_CLICKED)
        FEvents.SaveGraphClick(Window());
}

}  // namespace framclip
