// Shows the page in the system's frame, saves a picture of every tab, once with the dependent controls
// disabled and once enabled, and lists every control whose text does not fit or that overlaps another.
//   page_pictures FOLDER [SUFFIX]      writes FOLDER\options[SUFFIX].png and the like; exits 1 on a finding
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/GdiPlus.h"
#include "platform/os/GdiPlusHandles.h"
#include "tests/propertypage/Layout.h"
#include "tests/propertypage/PageHost.h"

namespace framclip::test {
namespace {

// Prints what it finds and answers how much that is.
int Inspect(HWND panel, const char* tab) {
    // The tab name only labels the printed lines; the count goes into the total that decides the
    // exit code.
    const std::vector<std::string> faults = LayoutFaults(panel);
    for (const std::string& fault : faults)
        std::printf("%s: %s\n", tab, fault.c_str());
    return int(faults.size());
}

void SaveWindow(HWND window, const std::wstring& path) {
    // Brings the screen up to date first.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Five rounds of up to 50 milliseconds let the controls finish drawing. Messages are
    // dispatched here because the dialog's own loop stands still while the answer runs.
    for (int round = 0; round < 5; ++round) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Without a window manager the frame has no title bar to show.
    RECT place;
    GetClientRect(window, &place);
    // The picture is copied from the screen and not from the window, so the client area is needed
    // in screen coordinates. A window in front of the frame would be in the picture too.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&place), 2);
    const int width = place.right - place.left, height = place.bottom - place.top;
    const ScreenDC screen(GetDC(nullptr));
    const MemoryDC canvas(CreateCompatibleDC(screen.get()));
    const GdiObject<HBITMAP> picture(CreateCompatibleBitmap(screen.get(), width, height));
    const HGDIOBJ old = SelectObject(canvas.get(), picture.get());
    BitBlt(canvas.get(), 0, 0, width, height, screen.get(), place.left, place.top, SRCCOPY);
    // GDI+ must not be given a bitmap that is still selected into a device context, so it is taken
    // out before the conversion below.
    SelectObject(canvas.get(), old);

    constexpr CLSID PngEncoder = {
        0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    Gdiplus::GpBitmap* bitmap = nullptr;
    Require(gdip::GdipCreateBitmapFromHBITMAP(picture.get(), nullptr, &bitmap));
    const GdiPlusBitmap owner(bitmap);
    Require(gdip::GdipSaveImageToFile(bitmap, path.c_str(), &PngEncoder, nullptr));
}

void ShowTab(const PageUser& frame, int index) {
    const HWND tabs = frame.Item(IDC_Tabs);
    // Selecting a tab by message sends no TCN_SELCHANGE, so the page would go on showing the old
    // panel. The notice is therefore built and sent by hand.
    TabCtrl_SetCurSel(tabs, index);
    NMHDR notice = {tabs, UINT_PTR(IDC_Tabs), UINT(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, IDC_Tabs, LPARAM(&notice));
}

HWND Panel(const PageUser& frame, int item) {
    return GetParent(frame.Item(item));
}

int Run(const std::wstring& folder, const std::wstring& suffix) {
    const PrivateUser user;
    // Lives until the end of the run, since each picture saved in between needs GDI+ to be
    // started.
    const GdiPlusSession session;
    int findings = 0;
    AnswerDialogs([] { CallExport("Configure"); },
                  [&](const PageUser& frame) {
                      const auto save = [&](const wchar_t* name) {
                          SaveWindow(frame.Frame(), folder + L"\\" + name + suffix + L".png");
                      };
                      // One dialog serves for all four pictures. The first is taken before any
                      // edit, while the dependent controls are still disabled.
                      findings += Inspect(Panel(frame, IDC_CropToScreen), "Options");
                      save(L"options");
                      ShowTab(frame, 1);
                      findings += Inspect(Panel(frame, IDC_InputMemo), "Info");
                      save(L"info");
                      ShowTab(frame, 2);
                      findings += Inspect(Panel(frame, IDC_Version), "About");
                      save(L"about");
                      ShowTab(frame, 0);
                      // These three edits enable the aspect boxes, the resize settings and the
                      // output order list. They come last because the earlier pictures show the
                      // page as it opens.
                      frame.Click(IDC_CropToRatio);
                      frame.Click(IDC_ResizeToScreen);
                      frame.Choose(IDC_OutputFormat, L"Automatic");
                      findings += Inspect(Panel(frame, IDC_CropToScreen), "Options, all enabled");
                      save(L"options-enabled");
                      // Closes the frame without keeping the edits and lets Configure return. It
                      // is posted so that this answer ends first.
                      PostMessageW(frame.Frame(), WM_COMMAND, IDCANCEL, 0);
                  });
    std::printf("%d findings\n", findings);
    // Findings give 1, which keeps them apart from the 2 that wmain returns for an error.
    return findings ? 1 : 0;
}

}  // namespace
}  // namespace framclip::test

// The try covers the whole function, so errors from Run end in the same message and exit code as a
// wrong call.
int wmain(int count, wchar_t** arguments) try {
    // The count includes the program's name: 2 is a folder alone, 3 a folder and a suffix.
    if (count < 2 || count > 3)
        throw std::invalid_argument("Usage: page_pictures FOLDER [SUFFIX]");
    return framclip::test::Run(arguments[1], count == 3 ? arguments[2] : L"");
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
}
