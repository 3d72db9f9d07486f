/*
 * Measures the controls of a panel and describes each fault in a line of text. LayoutFaults
 * collects the direct children that are marked visible, then checks each one for three things:
 * whether its text fits, whether it lies inside the panel, and whether it overlaps another.
 * NeedAndRoom does the text check with the control's own font and margins scaled to the screen.
 * The other checks compare rectangles that PlaceIn has brought into the panel's coordinates.
 * Nothing is changed in the windows, and an empty result means no fault was found.
 */
#include "tests/propertypage/Layout.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "platform/os/Win32Handles.h"

namespace framclip::test {
namespace {

// What the system draws beside the text of a check box or a radio button, and around the text of an
// edit box or a drop-down list, in pixels at 96 dots per inch.
constexpr int MarkAndGap = 17, EditMargins = 6, ArrowAndMargins = 24, CaptionIndent = 12;

int Scaled(int pixels) {
    const ScreenDC screen(GetDC(nullptr));
    // MulDiv rounds to the nearest pixel: at 144 dots per inch, 17 becomes 25.5 and so 26.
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
    // The button types are numbers and not single bits, so the type is masked out and compared as
    // a whole.
    return ClassOf(window) == L"Button" && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}

// As drawn: "&&" shows one "&", a single "&" underlines the next character.
std::wstring Shown(const std::wstring& caption) {
    std::wstring shown;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        // Skips the mark and takes the character after it: "Cut && &Paste" becomes "Cut & Paste".
        // An "&" at the very end has nothing to mark and stays.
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
    // The font belongs to the control, so it is taken out of the canvas before the canvas is
    // released.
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
        // Measures every entry and not just the chosen one, so that a later choice fits as well.
        int widest = 0;
        for (int item = 0; item < ComboBox_GetCount(control); ++item) {
            wchar_t text[200] = {};
            ComboBox_GetLBText(control, item, text);
            widest = std::max(widest, TextWidth(control, text));
        }
        return {widest, area.right - Scaled(ArrowAndMargins)};
    }
    const std::wstring text = TextOf(control);
    // An edit box with several lines counts as needing nothing, since its text may wrap or scroll.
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
    // What is not measured, such as a label with line breaks, ends here: a need of 0 never exceeds
    // a room of 0.
    return {0, 0};
}

// An up-down that stands on the edge of its edit box.
bool Attached(HWND one, HWND other) {
    const auto buddy = [](HWND upDown) {
        wchar_t kind[64] = {};
        GetClassNameW(upDown, kind, std::size(kind));
        // The class is checked first because UDM_GETBUDDY lies in the range of message numbers
        // that each window class defines for itself.
        return lstrcmpiW(kind, UPDOWN_CLASSW) == 0 ? HWND(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)) : nullptr;
    };
    return buddy(one) == other || buddy(other) == one;
}

RECT PlaceIn(HWND window, HWND parent) {
    RECT place;
    GetWindowRect(window, &place);
    // A rectangle is passed as its two corner points, hence the count of 2.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string Name(HWND control) {
    char text[100];
    std::snprintf(text, sizeof text, "%d \"%ls\"", GetDlgCtrlID(control), TextOf(control).c_str());
    return text;
}

}  // namespace

std::vector<std::string> LayoutFaults(HWND panel) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Reads the control's own style bit. IsWindowVisible would also ask the parents and so
        // leave out every control on a hidden tab.
        if (StyleOf(child) & WS_VISIBLE)
            controls.push_back(child);
    }
    RECT inside;
    GetClientRect(panel, &inside);
    std::vector<std::string> faults;
    for (const HWND control : controls) {
        if (const auto [need, room] = NeedAndRoom(control); need > room)
            faults.push_back(Name(control) + " needs " + std::to_string(need) + " pixels and has " +
                             std::to_string(room));
        const RECT place = PlaceIn(control, panel);
        // A control lies inside exactly when cutting it to the panel changes nothing. One from 90
        // to 110 in a panel 100 wide is cut to 90 to 100 and reported.
        if (RECT within; !IntersectRect(&within, &place, &inside) || !EqualRect(&within, &place))
            faults.push_back(Name(control) + " reaches beyond its panel");
        // A group box holds the controls that overlap it; what stands on its frame is its title.
        if (IsGroupBox(control))
            continue;
        for (const HWND other : controls) {
            RECT common;
            const RECT otherPlace = PlaceIn(other, panel);
            // Comparing the handles takes each pair once and never a control with itself. Edges
            // that merely touch, such as 0 to 50 and 50 to 80, do not intersect.
            if (other < control && !IsGroupBox(other) && !Attached(control, other) &&
                IntersectRect(&common, &place, &otherPlace))
                faults.push_back(Name(control) + " overlaps " + Name(other));
        }
    }
    return faults;
}

}  // namespace framclip::test
