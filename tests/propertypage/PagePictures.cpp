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
#include "tests/propertypage/PageHost.h"

namespace framclip::test {
namespace {

// What the system draws beside the text of a check box or a radio button, and around the text of an
// edit box or a drop-down list, in pixels at 96 dots per inch.
constexpr int MarkAndGap = 17, EditMargins = 6, ArrowAndMargins = 24, CaptionIndent = 12;

int Scaled(int pixels) {
    const ScreenDC screen(GetDC(nullptr));
    return MulDiv(pixels, GetDeviceCaps(screen.get(), LOGPIXELSX), 96);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, std::size(name));
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1000] = {};
    GetWindowTextW(window, text, std::size(text));
    return text;
}

LONG StyleOf(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

bool IsGroupBox(HWND window) {
    return ClassOf(window) == L"Button" && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}

// As drawn: "&&" shows one "&", a single "&" underlines the next character.
std::wstring Shown(const std::wstring& caption) {
    std::wstring shown;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        if (caption[at] == L'&' && at + 1 < caption.size())
            ++at;
        shown += caption[at];
    }
    return shown;
}

int TextWidth(HWND window, const std::wstring& text) {
    const ScreenDC canvas(GetDC(nullptr));
    const HGDIOBJ old = SelectObject(canvas.get(), GetWindowFont(window));
    SIZE size = {};
    GetTextExtentPoint32W(canvas.get(), text.c_str(), int(text.size()), &size);
    SelectObject(canvas.get(), old);
    return size.cx;
}

// The widest text that the control shows, and the room it has for it, in pixels.
std::pair<int, int> NeedAndRoom(HWND control) {
    RECT area;
    GetClientRect(control, &area);
    const std::wstring kind = ClassOf(control);
    const LONG style = StyleOf(control);
    if (kind == L"ComboBox") {
        int widest = 0;
        for (int item = 0; item < ComboBox_GetCount(control); ++item) {
            wchar_t text[200] = {};
            ComboBox_GetLBText(control, item, text);
            widest = std::max(widest, TextWidth(control, text));
        }
        return {widest, area.right - Scaled(ArrowAndMargins)};
    }
    const std::wstring text = TextOf(control);
    if (kind == L"Edit")
        return {(style & ES_MULTILINE) ? 0 : TextWidth(control, text), area.right - Scaled(EditMargins)};
    if (kind == L"Static" && !(style & SS_NOPREFIX) && text.find(L'\n') == text.npos)
        return {TextWidth(control, Shown(text)), area.right};
    if (kind == L"Button") {
        const LONG type = style & BS_TYPEMASK;
        const bool marked = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_CHECKBOX ||
                            type == BS_RADIOBUTTON;
        const int besides = type == BS_GROUPBOX ? Scaled(CaptionIndent)
                            : marked            ? Scaled(MarkAndGap)
                                                : Scaled(EditMargins);
        return {TextWidth(control, Shown(text)), area.right - besides};
    }
    return {0, 0};
}

// An up-down that stands on the edge of its edit box.
bool Attached(HWND one, HWND other) {
    const auto buddy = [](HWND upDown) {
        wchar_t kind[64] = {};
        GetClassNameW(upDown, kind, std::size(kind));
        return lstrcmpiW(kind, UPDOWN_CLASSW) == 0 ? HWND(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)) : nullptr;
    };
    return buddy(one) == other || buddy(other) == one;
}

RECT PlaceIn(HWND window, HWND parent) {
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string Name(HWND control) {
    char text[100];
    std::snprintf(text, sizeof text, "%d \"%ls\"", GetDlgCtrlID(control), TextOf(control).c_str());
    return text;
}

// Prints what it finds and answers how much that is.
int Inspect(HWND panel, const char* tab) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child))
            controls.push_back(child);
    }
    RECT inside;
    GetClientRect(panel, &inside);
    int findings = 0;
    for (const HWND control : controls) {
        const auto [need, room] = NeedAndRoom(control);
        if (need > room) {
            std::printf("%s: %s needs %d pixels and has %d\n", tab, Name(control).c_str(), need, room);
            ++findings;
        }
        const RECT place = PlaceIn(control, panel);
        if (RECT within; !IntersectRect(&within, &place, &inside) || !EqualRect(&within, &place)) {
            std::printf("%s: %s reaches beyond its panel\n", tab, Name(control).c_str());
            ++findings;
        }
        // A group box holds the controls that overlap it; what stands on its frame is its title.
        if (IsGroupBox(control))
            continue;
        for (const HWND other : controls) {
            RECT common;
            const RECT otherPlace = PlaceIn(other, panel);
            if (other < control && !IsGroupBox(other) && !Attached(control, other) &&
                IntersectRect(&common, &place, &otherPlace)) {
                std::printf("%s: %s overlaps %s\n", tab, Name(control).c_str(), Name(other).c_str());
                ++findings;
            }
        }
    }
    return findings;
}

void SaveWindow(HWND window, const std::wstring& path) {
    // Brings the screen up to date first.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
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
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&place), 2);
    const int width = place.right - place.left, height = place.bottom - place.top;
    const ScreenDC screen(GetDC(nullptr));
    const MemoryDC canvas(CreateCompatibleDC(screen.get()));
    const GdiObject<HBITMAP> picture(CreateCompatibleBitmap(screen.get(), width, height));
    const HGDIOBJ old = SelectObject(canvas.get(), picture.get());
    BitBlt(canvas.get(), 0, 0, width, height, screen.get(), place.left, place.top, SRCCOPY);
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
    TabCtrl_SetCurSel(tabs, index);
    NMHDR notice = {tabs, UINT_PTR(IDC_Tabs), UINT(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, IDC_Tabs, LPARAM(&notice));
}

HWND Panel(const PageUser& frame, int item) {
    return GetParent(frame.Item(item));
}

int Run(const std::wstring& folder, const std::wstring& suffix) {
    const PrivateUser user;
    const GdiPlusSession session;
    int findings = 0;
    AnswerDialogs([] { CallExport("Configure"); },
                  [&](const PageUser& frame) {
                      const auto save = [&](const wchar_t* name) {
                          SaveWindow(frame.Frame(), folder + L"\\" + name + suffix + L".png");
                      };
                      findings += Inspect(Panel(frame, IDC_CropToScreen), "Options");
                      save(L"options");
                      ShowTab(frame, 1);
                      findings += Inspect(Panel(frame, IDC_InputMemo), "Info");
                      save(L"info");
                      ShowTab(frame, 2);
                      findings += Inspect(Panel(frame, IDC_Version), "About");
                      save(L"about");
                      ShowTab(frame, 0);
                      frame.Click(IDC_CropToRatio);
                      frame.Click(IDC_ResizeToScreen);
                      frame.Choose(IDC_OutputFormat, L"Automatic");
                      findings += Inspect(Panel(frame, IDC_CropToScreen), "Options, all enabled");
                      save(L"options-enabled");
                      PostMessageW(frame.Frame(), WM_COMMAND, IDCANCEL, 0);
                  });
    std::printf("%d findings\n", findings);
    return findings ? 1 : 0;
}

}  // namespace
}  // namespace framclip::test

int wmain(int count, wchar_t** arguments) try {
    if (count < 2 || count > 3)
        throw std::invalid_argument("Usage: page_pictures FOLDER [SUFFIX]");
    return framclip::test::Run(arguments[1], count == 3 ? arguments[2] : L"");
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
}
