// How the page and its controls behave before anything is applied.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "tests/propertypage/Layout.h"
#include "tests/propertypage/PageHost.h"

namespace framclip::test {
namespace {

class Controls : public ModuleTest {
protected:
    // Made anew for each test. The interface keeps the filter alive after the temporary pointer
    // from CreateFilter is gone.
    ComPtr<IFramclipper> Filter = Query<IFramclipper>(CreateFilter().Get());
};

// The entries of an order list, each after its check mark; the selected one is followed by "*".
std::wstring Entries(HWND list) {
    std::wstring entries;
    for (int index = 0; index < ListView_GetItemCount(list); ++index) {
        wchar_t name[20] = {};
        ListView_GetItemText(list, index, 0, name, std::size(name));
        entries += (ListView_GetCheckState(list, index) ? L"+" : L"-") + std::wstring(name);
        entries += ListView_GetItemState(list, index, LVIS_SELECTED) ? L"*" : L"";
    }
    return entries;
}

// The upper half of the control is the up arrow and the lower half the down arrow, so the click
// lands at a quarter or three quarters of the height: at y = 10 or y = 30 when it is 40 pixels
// high.
void ClickArrow(HWND upDown, bool up) {
    RECT area;
    GetClientRect(upDown, &area);
    const LPARAM point = MAKELPARAM(area.right / 2, area.bottom * (up ? 1 : 3) / 4);
    SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(upDown, WM_LBUTTONUP, 0, point);
}

void DoubleClickEntry(HWND list, int index) {
    RECT area;
    ListView_GetItemRect(list, index, &area, LVIR_LABEL);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(area.left + 4, area.top + 4));
}

// Changes the key table of this thread, which GetKeyState reads; a sent WM_KEYDOWN does not touch
// it. It has to be called with false afterwards, or later key presses count as made with Control.
void HoldControl(bool down) {
    BYTE keys[256] = {};
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

bool ThreadHasTooltip() {
    // Tooltips are top-level windows, so the search goes through those of the whole desktop, each
    // time from the last one found, and the thread tells ours from those of other programs.
    for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr));) {
        if (GetWindowThreadProcessId(tip, nullptr) == GetCurrentThreadId())
            return true;
    }
    return false;
}

TEST_F(Controls, AreEnabledByTheSettingThatTheyDependOn) {
    const PageHost host(Filter.Get());
    // Checks the opposite state before the edit, so that a control which never changes fails too.
    // The calls share one page and build on each other: Compatible at the end disables the
    // ResizeMethod that ResizeToScreen enabled.
    const auto expectFlips = [&](std::initializer_list<int> ids, bool enabled, auto edit) {
        for (const int id : ids)
            EXPECT_NE(host.Enabled(id), enabled) << id;
        edit();
        for (const int id : ids)
            EXPECT_EQ(host.Enabled(id), enabled) << id;
    };
    expectFlips({IDC_AspectX, IDC_AspectY, IDC_AspectList}, true, [&] { host.Click(IDC_CropToRatio); });
    expectFlips({IDC_AspectX}, false, [&] { host.Click(IDC_CropNothing); });
    expectFlips({IDC_PreferredInputOrder, IDC_InputUpDown, IDC_InputExactMatch}, false,
                [&] { host.Choose(IDC_InputFormat, L"YV12"); });
    expectFlips({IDC_PreferredOutputOrder, IDC_OutputUpDown, IDC_OutputExactMatch}, true,
                [&] { host.Choose(IDC_OutputFormat, L"Automatic"); });
    expectFlips({IDC_ResizeMethod, IDC_MaxResizeLabel, IDC_MaxResizeInputW, IDC_MaxResizeIH,
                 IDC_HandleInterlacedVideo},
                true, [&] { host.Click(IDC_ResizeToScreen); });
    expectFlips({IDC_PARResizeMethodLabel, IDC_PARResizeMethod, IDC_RemoveBlackY}, false,
                [&] { host.Choose(IDC_HandlePARResize, L"None"); });
    expectFlips({IDC_ThreadsPerProcessor, IDC_ResizeMethod}, false, [&] { host.Click(IDC_Compatible); });

    // "Same as input" names the input's format, if that is named.
    struct Formats {
        const wchar_t *Input, *Output;
        bool Quantizes, Dithers;
    };
    // With "Same as input" the input decides: RGB8 kept as it is quantizes but does not dither.
    // Where the output stays open, as in the second and the last row, both settings are enabled.
    const Formats formats[] = {
        {L"YV12", L"Same as input", false, false}, {L"Automatic", L"Same as input", true, true},
        {L"YV12", L"RGB8", true, false},           {L"RGB8", L"Same as input", true, false},
        {L"YV12", L"RGB565", false, true},         {L"YV12", L"Automatic", true, true},
    };
    for (const auto& [input, output, quantizes, dithers] : formats) {
        SCOPED_TRACE(std::wstring(input) + L" to " + output);
        host.Choose(IDC_InputFormat, input);
        host.Choose(IDC_OutputFormat, output);
        for (const int id : {IDC_QuantizationLabel, IDC_QuantizationComboBox})
            EXPECT_EQ(host.Enabled(id), quantizes) << id;
        for (const int id : {IDC_DitheringLabel, IDC_DitheringComboBox})
            EXPECT_EQ(host.Enabled(id), dithers) << id;
    }
}

TEST_F(Controls, TheAspectListAndItsEditBoxesFollowEachOther) {
    // Set before the page is connected, so that the aspect controls are enabled from the start, as
    // Choose and Type expect.
    Filter->SetCropType(1);
    const PageHost host(Filter.Get());
    host.Choose(IDC_AspectList, L"1280:720");
    // The choice also fills both edit boxes, yet the frame hears of one change, not three.
    EXPECT_EQ(host.DirtyReports(), 1);
    host.Choose(IDC_AspectList, L"Custom");
    EXPECT_EQ(host.Text(IDC_AspectX) + L'/' + host.Text(IDC_AspectY), L"1280/720");

    host.Type(IDC_AspectX, L"16");
    EXPECT_EQ(host.Text(IDC_AspectList), L"Custom");
    // The ratio is compared by value, not by its text: "9.0" matches the entry 16:9. In between,
    // 16 with the old 720 matched nothing, hence "Custom".
    host.Type(IDC_AspectY, L"9.0");
    EXPECT_EQ(host.Text(IDC_AspectList), L"16:9");
}

TEST_F(Controls, AnOrderListMovesAndTogglesButKeepsOneFormat) {
    // Only 2, 3 and 13 survive as RGB15, RGB16 and NV12. The "x", the 14 and the empty part are
    // dropped, and 13 without a sign counts as checked.
    Filter->SetPreferredInputOrder(L"+2;x;-3;14;;13;");
    const PageHost host(Filter.Get());
    const HWND list = host.Item(IDC_PreferredInputOrder), upDown = host.Item(IDC_InputUpDown);
    EXPECT_EQ(Entries(list), L"+RGB15*-RGB16+NV12");

    // The first entry cannot move up, but the click still makes the page dirty.
    ClickArrow(upDown, true);
    EXPECT_EQ(Entries(list), L"+RGB15*-RGB16+NV12");
    EXPECT_TRUE(host.Dirty());
    // Two clicks bring RGB15 to the end; the third must leave it there.
    for (int click = 0; click < 3; ++click)
        ClickArrow(upDown, false);
    EXPECT_EQ(Entries(list), L"-RGB16+NV12+RGB15*");
    // With Control held, the arrow key moves the entry itself rather than the selection.
    HoldControl(true);
    host.Press(IDC_PreferredInputOrder, VK_UP);
    HoldControl(false);
    EXPECT_EQ(Entries(list), L"-RGB16+RGB15*+NV12");

    host.Press(IDC_PreferredInputOrder, VK_SPACE);
    EXPECT_EQ(Entries(list), L"-RGB16-RGB15*+NV12");
    // NV12 is now the only checked format, so neither the double click nor Space may uncheck it;
    // the double click only selects it. Once RGB16 is checked below, the list is stored as
    // "+3;-2;+13;".
    DoubleClickEntry(list, 2);
    host.Press(IDC_PreferredInputOrder, VK_SPACE);
    EXPECT_EQ(Entries(list), L"-RGB16-RGB15+NV12*");
    DoubleClickEntry(list, 0);

    // The output order list and its arrows are disabled until the output format is "Automatic".
    host.Choose(IDC_OutputFormat, L"Automatic");
    ClickArrow(host.Item(IDC_OutputUpDown), false);
    EXPECT_EQ(host.Page->Apply(), S_OK);
    EXPECT_EQ(ReadStoredSettings()["Preferred Input Order"], "+3;-2;+13;");
    EXPECT_EQ(ReadStoredSettings()["Preferred Output Order"], "+7;+10;+8;+9;+6;+5;+4;+3;+2;+1;+13;+11;+12;");
}

TEST_F(Controls, TheKeyboardWalksThroughEachTab) {
    const PageHost host(Filter.Get());
    // As the frame of Windows does.
    SetWindowLongW(GetParent(host.Item(IDC_Tabs)), GWL_EXSTYLE, 0);
    ASSERT_TRUE(GetWindowLongW(GetParent(host.Item(IDC_Tabs)), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    const auto strike = [&](WPARAM key) {
        MSG message = {GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        IsDialogMessageW(host.Frame(), &message);
    };
    // The controls on which Tab stops on its way round from the tabs.
    const auto tabStops = [&] {
        std::vector<int> stops;
        SetFocus(host.Item(IDC_Tabs));
        // The limit ends the walk if the focus never comes back to the tabs.
        while (stops.size() < 100) {
            strike(VK_TAB);
            if (GetFocus() == host.Item(IDC_Tabs))
                break;
            stops.push_back(GetDlgCtrlID(GetFocus()));
        }
        return stops;
    };
    const std::vector<int> options = tabStops();
    // Ends the test on a wrong count, so front and back are not called on an empty list.
    ASSERT_EQ(options.size(), 36u);
    EXPECT_EQ(options.front(), IDC_CropToScreen);
    EXPECT_EQ(options.back(), IDC_Reset);
    // Enter presses the focused button. This is the only edit in the test, so the single dirty
    // report at the end also shows that walking and changing tabs report nothing.
    SetFocus(host.Item(IDC_Fast));
    strike(VK_RETURN);
    EXPECT_EQ(host.Text(IDC_ResizeMethod), L"Fast");

    host.Press(IDC_Tabs, VK_RIGHT);
    EXPECT_EQ(tabStops(), (std::vector{IDC_InputMemo, IDC_OutputMemo, IDC_SaveGraph}));
    host.Press(IDC_Tabs, VK_RIGHT);
    EXPECT_TRUE(IsWindowVisible(host.Item(IDC_Version)));
    EXPECT_EQ(host.DirtyReports(), 1);
}

TEST_F(Controls, EveryTextFitsAndNoControlCoversAnother) {
    const PageHost host(Filter.Get());
    // Each control only serves to find its panel. The tabs need not be switched, since
    // LayoutFaults looks at the style of each control and not at whether its panel is showing.
    for (const int inPanel : {IDC_CropToScreen, IDC_InputMemo, IDC_Version})
        EXPECT_EQ(LayoutFaults(GetParent(host.Item(inPanel))), std::vector<std::string>()) << inPanel;
}

TEST_F(Controls, WorkWithoutAFilter) {
    const PageHost host(nullptr);
    host.Click(IDC_Optimal);
    host.Click(IDC_SaveGraph);
    EXPECT_EQ(host.Text(IDC_PARResizeMethod), L"Lanczos3");
    EXPECT_EQ(host.Page->Apply(), E_UNEXPECTED);

    const ComPtr<IUnknown> stranger = Make<TestSource>()->Owner();
    IUnknown* objects[] = {stranger.Get(), Filter.Get()};
    // Two objects are refused even though one of them is a filter; then follow a missing array, an
    // object without the settings, and the filter alone.
    EXPECT_EQ(host.Page->SetObjects(2, objects), E_UNEXPECTED);
    EXPECT_EQ(host.Page->SetObjects(1, nullptr), E_POINTER);
    EXPECT_EQ(host.Page->SetObjects(1, objects), E_FAIL);
    EXPECT_EQ(host.Page->SetObjects(1, objects + 1), S_OK);
    EXPECT_EQ(host.Text(IDC_OutputFormat), L"Same as input");
}

// Whether the page had a filter or not: it has nothing to apply the edits to.
TEST_F(Controls, AnObjectWithoutTheSettingsLeavesThePageWithoutOne) {
    const PageHost host(nullptr);
    const ComPtr<IUnknown> stranger = Make<TestSource>()->Owner();
    IUnknown* objects[] = {stranger.Get(), Filter.Get()};
    // The second round connects the filter first. The failed SetObjects must let go of it, or
    // Apply would still write to it and succeed.
    for (IUnknown** before : {static_cast<IUnknown**>(nullptr), objects + 1}) {
        if (before) {
            EXPECT_EQ(host.Page->SetObjects(1, before), S_OK);
        }
        EXPECT_EQ(host.Page->SetObjects(1, objects), E_FAIL);
        host.Click(IDC_HandleDVD);
        EXPECT_EQ(host.Page->Apply(), E_UNEXPECTED);
        EXPECT_TRUE(host.Dirty());
    }
}

TEST_F(Controls, NothingOutlivesThePage) {
    // One page is released while its frame stands, the other loses its frame while it is still
    // held. With the test's own reference gone, the filter lives on only through the pages.
    PageHost released(Filter.Get()), orphaned(Filter.Get());
    Filter.Reset();
    released.Page.Reset();
    EXPECT_EQ(GetWindow(released.Frame(), GW_CHILD), nullptr);

    // Shows that the search does find a tooltip, which gives the later check for none its meaning.
    EXPECT_TRUE(ThreadHasTooltip());
    orphaned.Click(IDC_HandleDVD);
    DestroyWindow(orphaned.Frame());
    // The controls are gone by now, so the page must apply the edit from what it has kept itself.
    EXPECT_EQ(orphaned.Page->Apply(), S_OK);
    EXPECT_EQ(orphaned.Page->Deactivate(), S_OK);
    EXPECT_FALSE(ThreadHasTooltip());

    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    orphaned.Page.Reset();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

}  // namespace
}  // namespace framclip::test
