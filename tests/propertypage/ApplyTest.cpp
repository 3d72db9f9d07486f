// What passes between the page and the filter.
#include <windows.h>

#include <dlgs.h>
#include <prsht.h>

#include "tests/propertypage/PageHost.h"
#include "tests/propertypage/RefusingFilter.h"

namespace framclip::test {
namespace {

// Each test edits through a PageHost and then looks at both ends of the way: the filter's own
// getters and the values it stores in the registry.
class Apply : public ModuleTest {
protected:
    // Applies, and expects exactly these values of the registry to change.
    void ExpectApplied(const PageHost& host, StoredSettings changes) {
        // Merging adds only the names that are not yet in changes, so the expected values win and
        // everything else must stay as it was. With {"Top Weight", "7"} the result is the whole
        // present store with that one value replaced. The store has to be read before Apply writes
        // to it.
        changes.merge(ReadStoredSettings());
        EXPECT_TRUE(host.Dirty());
        EXPECT_EQ(host.Page->Apply(), S_OK);
        EXPECT_FALSE(host.Dirty());
        EXPECT_EQ(host.Text(IDC_StatusLine), L"");
        EXPECT_EQ(ReadStoredSettings(), changes);
    }

    // The page must stay dirty after a refusal, or the user could not press Apply again. What the
    // registry holds by then differs from case to case and is left to the caller.
    static void ExpectRefused(const PageHost& host, HRESULT result, const wchar_t* status) {
        EXPECT_EQ(host.Page->Apply(), result);
        EXPECT_EQ(host.Text(IDC_StatusLine), status);
        EXPECT_TRUE(host.Dirty());
    }

    TestGraph Graph;
    // Refers to the interface that Graph holds, so Graph has to be declared first.
    IFramclipper& Filter = *Graph.Settings.Get();
    const MediaType Pal = VideoType(FrameLayout{FormatCode::YUY2, 720, 576});
};

TEST_F(Apply, ThePageLoadsTheFiltersValuesAndStaysClean) {
    Filter.SetCropType(1);
    Filter.SetCropAspectRatio(16, 10);
    // The order is left, right, top, bottom, so the page's left box shows 0.25 and its bottom box
    // 4.
    Filter.SetCropSidesRatio(0.25, 2, 3, 4);
    Filter.SetControlVobSub(FALSE);
    Filter.SetPreferredInputType(11);
    // The page has to turn codes into names: -8 here appears as GDIPlus_HighQualityBicubic, 26 as
    // Lanczos8 and input type 11 as YV12.
    Filter.SetPARResizeMethod(-8);
    Filter.SetResizeMethod(26);
    // A loaded size is shown as the filter has it, even 40000, whereas a typed one is limited to
    // 16000.
    Filter.SetMaxInputResizeSize(1280, 40000);
    const PageHost host(&Filter);

    // Setting the text of an edit box sends the same change notice as typing does. The page must
    // not take its own loading for an edit, not even for a moment, hence the count of reports.
    EXPECT_FALSE(host.Dirty());
    EXPECT_EQ(host.DirtyReports(), 0);
    EXPECT_TRUE(host.Checked(IDC_CropToRatio) && host.Checked(IDC_UseFFDShow));
    EXPECT_FALSE(host.Checked(IDC_CropToScreen) || host.Checked(IDC_UseVobSub));
    const std::pair<int, const wchar_t*> texts[] = {
        {IDC_AspectList, L"16:10"},
        {IDC_LeftWeight, L"0.25"},
        {IDC_BottomWeight, L"4"},
        {IDC_InputFormat, L"YV12"},
        {IDC_OutputFormat, L"Same as input"},
        {IDC_PARResizeMethod, L"GDIPlus_HighQualityBicubic"},
        {IDC_ResizeMethod, L"Lanczos8"},
        {IDC_MaxResizeInputW, L"1280"},
        {IDC_MaxResizeInputH, L"40000"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(host.Text(id), text);
    EXPECT_TRUE(host.Text(IDC_Version).starts_with(L"Qoz Framclip version 1."));
}

TEST_F(Apply, EachCheckBoxChangesItsOwnSetting) {
    Filter.SetPreferredOutputType(0);
    // Without this the first Apply would save the output type too, and ExpectApplied would meet a
    // change that belongs to no box.
    Filter.SaveSettings();
    const PageHost host(&Filter);
    const std::pair<int, const char*> boxes[] = {
        {IDC_ForceCompatibility, "Force Compatibility"},
        {IDC_LoadFFDShow, "Load FFDShow"},
        {IDC_LoadVobSub, "Load VobSub"},
        {IDC_UseFFDShow, "Control FFDShow"},
        {IDC_UseVobSub, "Control VobSub"},
        {IDC_Autoload, "Autoload"},
        {IDC_HandleDVD, "Handle DVD"},
        {IDC_HQCheckBox, "Quality Level"},
        {IDC_UseMMXCheckBox, "Use MMX"},
        {IDC_UseSSE2CheckBox, "Use SSE2"},
        {IDC_InputNegativeOK, "Negative Input Height"},
        {IDC_InputExactMatch, "Exact Match Input"},
        {IDC_ResizeToScreen, "Resize To Screen"},
        {IDC_HandleInterlacedVideo, "Allow Interlaced Video"},
        {IDC_OutputNegativeOK, "Negative Output Height"},
        {IDC_OutputExactMatch, "Exact Match Output"},
        {IDC_RemoveBlackY, "Remove Black Borders Y"},
        {IDC_UseMultiCore, "Use Multithreading"},
    };
    for (const auto& [id, name] : boxes) {
        SCOPED_TRACE(name);
        // One page serves all the boxes, and each click stays applied. Reading the store anew
        // before each click gives the right starting value whatever the default is, and
        // ExpectApplied takes the earlier changes in as the present state.
        const bool wasOn = ReadStoredSettings()[name] == "1";
        EXPECT_EQ(host.Checked(id), wasOn);
        host.Click(id);
        ExpectApplied(host, {{name, wasOn ? "0" : "1"}});
    }
}

TEST_F(Apply, ListsAndEditBoxesReachTheirSettings) {
    const PageHost host(&Filter);
    host.Click(IDC_CropToRatio);
    host.Click(IDC_ResizeToScreen);
    // The spaces around the number are dropped: the store gets 2.35.
    host.Type(IDC_AspectX, L" 2.35 ");
    host.Type(IDC_AspectY, L"1");
    host.Type(IDC_LeftWeight, L"2");
    host.Type(IDC_RightWeight, L"3");
    host.Type(IDC_TopWeight, L"4");
    host.Type(IDC_BottomWeight, L"0");
    host.Type(IDC_HTolerance, L"10");
    host.Type(IDC_VTolerance, L"11");
    host.Type(IDC_MaxResizeInputW, L"99999");
    // The key steps the box up by one, from the 576 it was loaded with to 577.
    host.Press(IDC_MaxResizeInputH, VK_UP);
    host.Choose(IDC_CropDirections, L"Crop top & bottom sides");
    host.Choose(IDC_QuantizationComboBox, L"Fast Dithered Nearest");
    host.Choose(IDC_DitheringComboBox, L"Ordered");
    host.Choose(IDC_InputFormat, L"RGB8");
    host.Choose(IDC_OutputFormat, L"NV12");
    host.Choose(IDC_HandlePARResize, L"Upscale");
    // A GDI+ method is stored in two values, the filter (2) and the kind of GDI+ resizing (3). The
    // DirectDraw method chosen below changes only one.
    host.Choose(IDC_PARResizeMethod, L"GDIPlus_HighQuality");
    host.Choose(IDC_ResizeMethod, L"DirectDraw_VideoMemory");
    host.Choose(IDC_ThreadsPerProcessor, L"4");
    // One Apply carries all the edits, and a value that changed without being listed fails the
    // test as well. The names are matched letter for letter, so "Axpect" has to stay spelled like
    // this.
    ExpectApplied(host, {{"Crop Type", "1"},
                         {"Resize To Screen", "1"},
                         {"Axpect X", "2.35"},
                         {"Axpect Y", "1"},
                         {"Left Weight", "2"},
                         {"Right Weight", "3"},
                         {"Top Weight", "4"},
                         {"Bottom Weight", "0"},
                         {"Horizontal Tolerance", "10"},
                         {"Vertical Tolerance", "11"},
                         {"Maximum Input Resize Width", "16000"},
                         {"Maximum Input Resize Height", "577"},
                         {"Crop Directions", "2"},
                         {"Preferred Input", "2"},
                         {"Preferred Output", "14"},
                         {"PAR Handle Resize", "1"},
                         {"PAR Resample Filter", "2"},
                         {"PAR GDI Plus Resize Type", "3"},
                         {"Resize Resample Filter", "3"},
                         {"Quantization Type", "4"},
                         {"Dithering Type", "1"},
                         {"Threads Per Processor", "4"}});
}

TEST_F(Apply, EachPresetReachesTheFilterAndTheRegistry) {
    // Read before the loop, since each preset overwrites the store.
    const StoredSettings defaults = ReadStoredSettings();
    const StoredSettings yv12 = {
        {"Preferred Input", "11"}, {"Negative Input Height", "0"}, {"Negative Output Height", "0"}};
    struct Case {
        int Button;
        int PARMethod;
        StoredSettings Changes, Shared;  // From the filter's defaults.
    };
    const Case cases[] = {
        {IDC_Reset, 8, {{"Allow Interlaced Video", "0"}}, {}},
        {IDC_Fast,
         6,
         {{"Quality Level", "0"},
          {"PAR Resample Filter", "6"},
          {"Resize Resample Filter", "5"},
          {"Quantization Type", "5"},
          {"Dithering Type", "0"}},
         yv12},
        {IDC_Optimal,
         25,
         {{"PAR Resample Filter", "25"}, {"Resize Resample Filter", "13"}, {"Threads Per Processor", "2"}},
         yv12},
        {IDC_Compatible,
         8,
         {{"Preferred Output", "0"},
          {"Load FFDShow", "1"},
          {"Load VobSub", "1"},
          {"Force Compatibility", "1"},
          {"Negative Input Height", "0"},
          {"Negative Output Height", "0"},
          {"Exact Match Input", "0"},
          {"Exact Match Output", "0"},
          {"Quantization Type", "5"},
          {"Dithering Type", "1"},
          {"Use Multithreading", "0"}},
         {}},
    };
    // Each case is copied, because merging below moves entries out of shared and into expected,
    // and the table is const.
    for (auto [button, parMethod, expected, shared] : cases) {
        SCOPED_TRACE(button);
        // These four values differ from what a preset leaves behind. They reach only the filter,
        // so a preset that forgot to reset one would carry it into the registry and fail the
        // comparison.
        Filter.SetCropType(2);
        Filter.SetCropAspectRatio(16, 9);
        Filter.SetPreferredInputOrder(L"-5;+1;");
        Filter.SetPreferredOutputOrder(L"+2;");
        const PageHost host(&Filter);
        host.Click(button);
        EXPECT_EQ(host.Text(IDC_AspectList), L"4:3");

        // Merging and inserting both keep a name that is already there, so the preset's own values
        // come first and the defaults fill the gaps: for IDC_Fast "Quality Level" stays "0". The
        // defaults supply the remaining names, so something left over from the preset before
        // cannot pass as the present state.
        expected.merge(shared);
        expected.insert(defaults.begin(), defaults.end());
        ExpectApplied(host, expected);
        int method = 0;
        // The filter reports the method as a single code, which is checked apart from the stored
        // values.
        Filter.GetPARResizeMethod(&method);
        EXPECT_EQ(method, parMethod);
    }
}

TEST_F(Apply, ANewRatioReconnectsTheOutput) {
    Graph.Start(Pal);
    // A running graph refuses the reconnection, as the next test shows.
    Graph.Control->Stop();
    const PageHost host(&Filter);
    host.Click(IDC_CropToRatio);
    host.Type(IDC_AspectX, L"5");
    host.Type(IDC_AspectY, L"2");
    EXPECT_EQ(host.Page->Apply(), S_OK);
    Size size;
    Filter.GetOutputVideoSize(&size.Width, &size.Height);
    // The full width of 720 at 5:2 leaves 720 * 2 / 5 = 288 of the 576 lines.
    EXPECT_EQ(size, (Size{720, 288}));
}

TEST_F(Apply, ASettingRefusedWhileRunningIsSentAgainAfterStop) {
    Graph.Start(Pal);
    const PageHost host(&Filter);
    host.Click(IDC_HandleDVD);
    // The setter itself accepts the change while the graph runs; only the reconnection after it
    // fails. The value is therefore already in the registry.
    ExpectRefused(host, E_UNEXPECTED, L"ReconnectOutput() Failed! 8000FFFF");
    EXPECT_EQ(ReadStoredSettings()["Handle DVD"], "1");

    host.Click(IDC_InputNegativeOK);
    host.Click(IDC_UseMMXCheckBox);
    // The second attempt shows that a refused setting is not forgotten: it is sent again and fails
    // in the same way.
    for (int attempt = 0; attempt < 2; ++attempt)
        ExpectRefused(host, E_UNEXPECTED, L"SetAcceptNegativeInputHeight Failed! 8000FFFF");
    // Here a setter fails, and nothing is saved: the other edit, MMX switched off, is not in the
    // registry yet.
    EXPECT_EQ(ReadStoredSettings()["Use MMX"], "1");

    Graph.Control->Stop();
    // Both edits arrive now. "Handle DVD" is not listed because it was stored by the first Apply.
    ExpectApplied(host, {{"Negative Input Height", "0"}, {"Use MMX", "0"}});
}

TEST_F(Apply, ARefusedResizeMethodFailsTheApplyAndIsSentAgain) {
    struct Case {
        int List;
        const char* Setter;
        const wchar_t* Status;
        const char* Stored;
    };
    const Case cases[] = {
        {IDC_PARResizeMethod, "SetPARResizeMethod", L"SetPARResizeMethod() Failed! 80070057",
         "PAR Resample Filter"},
        {IDC_ResizeMethod, "SetResizeMethod", L"SetResizeMethod Failed! 80070057", "Resize Resample Filter"},
    };
    for (const auto& [list, setter, status, stored] : cases) {
        SCOPED_TRACE(setter);
        const auto filter = Make<RefusingFilter>(Graph.Settings);
        filter->Refused = {setter};
        const PageHost host(filter->Owner());
        // A second edit beside the refused one, to show that it arrives too once the filter gives
        // way.
        host.Click(IDC_ResizeToScreen);
        host.Choose(list, L"Lanczos");
        // The status ends with the result in hexadecimal: 80070057 is E_INVALIDARG.
        ExpectRefused(host, E_INVALIDARG, status);

        filter->Refused.clear();
        ExpectApplied(host, {{stored, "24"}, {"Resize To Screen", "1"}});
        // The wrapped filter and the registry outlive the case, so the box has to be off again for
        // the next one to find a change from 0 to 1. The chosen methods may stay, as each case
        // uses a different list.
        Filter.SetResizeToScreenDimensions(FALSE);
        Filter.SaveSettings();
    }
}

// Only S_OK means that everything arrived.
TEST_F(Apply, ASuccessCodeOtherThanSOkKeepsThePageDirty) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"SetHandleDVD", L"SetHandleDVD Failed! 00000001"},
        {"ReconnectOutput", L"ReconnectOutput() Failed! 00000001"},
    };
    for (const auto& [call, status] : cases) {
        SCOPED_TRACE(call);
        const auto filter = Make<RefusingFilter>(Graph.Settings);
        filter->Refused = {call};
        // S_FALSE is 1 and passes the SUCCEEDED macro, so the page has to compare with S_OK
        // itself. The first case gives this answer from a setter, the second from the reconnection
        // that follows the setters.
        filter->Answer = S_FALSE;
        const PageHost host(filter->Owner());
        host.Click(IDC_HandleDVD);
        ExpectRefused(host, S_FALSE, status);

        filter->Refused.clear();
        EXPECT_EQ(host.Page->Apply(), S_OK);
        EXPECT_FALSE(host.Dirty());
        EXPECT_EQ(ReadStoredSettings()["Handle DVD"], "1");
        // The next case clicks the same box and needs it to start from off.
        Filter.SetHandleDVD(FALSE);
        Filter.SaveSettings();
    }
}

TEST_F(Apply, ASizeBoxShowsTheSizeSent) {
    const PageHost host(&Filter);
    host.Click(IDC_ResizeToScreen);
    // The order matters: "abc" is no number, so nothing is sent and the box goes back to the 16000
    // of the pair before it. Sizes outside the range move to its nearer end, 0 or 16000.
    const std::pair<const wchar_t*, const wchar_t*> typedAndSent[] = {
        {L"99999", L"16000"}, {L"-5", L"0"}, {L"16000", L"16000"}, {L"abc", L"16000"}, {L"640", L"640"}};
    for (const auto& [typed, sent] : typedAndSent) {
        SCOPED_TRACE(typed);
        host.Type(IDC_MaxResizeInputW, typed);
        EXPECT_EQ(host.Page->Apply(), S_OK);
        EXPECT_EQ(host.Text(IDC_MaxResizeInputW), sent);
        int width = 0, height = 0;
        Filter.GetMaxInputResizeSize(&width, &height);
        // The filter must hold the number the box shows, not just the box a corrected text.
        EXPECT_EQ(std::to_wstring(width), sent);
    }
}

TEST_F(Apply, AFailedSaveIsShown) {
    const PageHost host(&Filter);
    host.Click(IDC_HandleDVD);

    // A volatile key takes no lasting one below it.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software"), ERROR_SUCCESS);
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, REG_OPTION_VOLATILE, KEY_READ, nullptr, &key,
                    nullptr);
    RegCloseKey(key);
    // ERROR_CHILD_MUST_BE_VOLATILE is 1021, or 3FD, which HRESULT_FROM_WIN32 turns into 800703FD.
    // The status names the save, so the setters had already gone through.
    ExpectRefused(host, HRESULT_FROM_WIN32(ERROR_CHILD_MUST_BE_VOLATILE), L"SaveSettings Failed! 800703FD");
}

TEST_F(Apply, WhatTheUserLeftAloneOrMistypedIsNotSent) {
    Filter.SetCropType(1);
    Filter.SetResizeToScreenDimensions(TRUE);
    // The list has no entry for this code, so it shows nothing. The page must leave the code as it
    // is until the user chooses a method.
    Filter.SetResizeMethod(ZoomCodeBase + 3);
    Filter.SetPreferredInputOrder(L"nonsense");
    const PageHost host(&Filter);
    EXPECT_EQ(host.Text(IDC_ResizeMethod), L"");
    Filter.SetUseMMX(FALSE);  // Behind the page's back.
    Filter.SaveSettings();

    // None of these three texts is accepted: a weight and a ratio need a number, and a tolerance
    // takes no fraction. Such an edit does not even make the page dirty.
    host.Type(IDC_LeftWeight, L"abc");
    host.Type(IDC_HTolerance, L"1.5");
    host.Type(IDC_AspectX, L"abc");
    EXPECT_FALSE(host.Dirty());
    // A valid number makes the page dirty, but the ratio goes out as a pair and its other half is
    // still unreadable. Apply therefore succeeds and changes nothing, neither MMX, which the page
    // loaded as on, nor the odd method and order.
    host.Type(IDC_AspectY, L"9");
    ExpectApplied(host, {});

    host.Type(IDC_AspectX, L"16");
    host.Choose(IDC_ResizeMethod, L"GDIPlus_Default");
    // With both halves readable the 9 typed earlier goes out too. Choosing a method also sets the
    // stored scale, left by the zoom code, to 0.
    ExpectApplied(host, {{"Axpect X", "16"},
                         {"Axpect Y", "9"},
                         {"Resize Resample Filter", "2"},
                         {"Resize GDI Plus Resize Type", "1"},
                         {"Resize Resample Scale", "0"}});
}

TEST_F(Apply, EditsOutliveTheWindow) {
    PageHost host(&Filter);
    host.Type(IDC_TopWeight, L"7");
    // Deactivate destroys the window, so the page itself has to keep the edit and put it into the
    // controls of the next window.
    ASSERT_EQ(host.Page->Deactivate(), S_OK);
    host.Activate();
    EXPECT_EQ(host.Text(IDC_TopWeight), L"7");

    ASSERT_EQ(host.Page->Deactivate(), S_OK);
    // Applying works without a window. The status line is gone then, and its text reads as empty.
    ExpectApplied(host, {{"Top Weight", "7"}});
}

// Applies as Wine's property sheet does, through a notice to the page's parent, which tells the sheet
// whether it may close.
HRESULT ApplyFromSheet(HWND parent) {
    NMHDR notice = {parent, 0, PSN_APPLY};
    // SendMessageW returns only when the parent has dealt with the notice, so the whole Apply
    // happens inside this call. The result comes from the message and not from the page, which may
    // have been let go meanwhile.
    return SendMessageW(parent, WM_NOTIFY, 0, LPARAM(&notice)) == PSNRET_NOERROR ? S_OK : E_FAIL;
}

// While the filter reconnects it delivers the messages sent to the thread, and through them the frame calls
// the page again.
TEST_F(Apply, WhatTheFrameAsksDuringAWaitingApplyIsRefusedOrHeld) {
    struct Case {
        const char* Name;
        void (*Then)(PageHost& host);  // After the user has edited and pressed Apply again.
        bool FromSheet;
        HRESULT Reconnected;    // The filter's answer.
        const wchar_t* Status;  // Null when the window is gone.
        bool Dirty, Connected;  // Afterwards.
    };
    const Case cases[] = {
        {"Apply again", [](PageHost&) {}, false, E_FAIL, L"ReconnectOutput() Failed! 80004005", true, true},
        {"OK",
         [](PageHost& host) {
             // The window may go while Apply waits, but a new one is refused until it is done. The
             // second Deactivate fails because no window is left.
             EXPECT_EQ(host.Page->Deactivate(), S_OK);
             const RECT place = {0, 0, 100, 100};
             EXPECT_EQ(host.Page->Activate(host.Frame(), &place, TRUE), E_UNEXPECTED);
             EXPECT_EQ(host.Page->Deactivate(), E_UNEXPECTED);
         },
         false, S_OK, nullptr, true, true},
        {"Close, keeping the page",
         [](PageHost& host) {
             EXPECT_EQ(host.Page->Deactivate(), S_OK);
             // Taking the filter away is accepted even now, while handing over another one was
             // refused just before.
             EXPECT_EQ(host.Page->SetObjects(0, nullptr), S_OK);
         },
         false, S_OK, nullptr, false, false},
        {"Close, letting go of the page",
         [](PageHost& host) {
             EXPECT_EQ(host.Page->Deactivate(), S_OK);
             EXPECT_EQ(host.Page->SetObjects(0, nullptr), S_OK);
             // The host drops its reference while the page's Apply is still on the stack.
             host.Page.Reset();
         },
         true, S_OK, nullptr, false, false},
    };
    for (const auto& [name, then, fromSheet, reconnected, status, dirty, connected] : cases) {
        SCOPED_TRACE(name);
        double left, right, top, bottom;
        Filter.GetCropSidesRatio(&left, &right, &top, &bottom);
        const auto filter = Make<RefusingFilter>(Graph.Settings);
        filter->Answer = reconnected;
        // Otherwise the reconnection is passed on and succeeds.
        if (reconnected != S_OK)
            filter->Refused = {"ReconnectOutput"};
        PageHost host(filter->Owner());
        // The click toggles the box, so there is a change that needs a reconnection in every case,
        // whichever way the last one left it.
        host.Click(IDC_HandleDVD);
        // Runs inside Apply, at the moment the page asks the filter to reconnect. The edit typed
        // here comes after the settings were sent, so it must keep the page dirty and wait for the
        // next Apply.
        filter->WhileReconnecting = [&] {
            // A second Apply that got through would come back here.
            if (filter->Reconnections > 1)
                return;
            host.Type(IDC_TopWeight, L"7");
            EXPECT_EQ(host.Page->Apply(), E_UNEXPECTED);
            EXPECT_TRUE(host.Dirty());
            IUnknown* other = Graph.Settings.Get();
            EXPECT_EQ(host.Page->SetObjects(1, &other), E_UNEXPECTED);
            then(host);
        };

        EXPECT_EQ(fromSheet ? ApplyFromSheet(host.Frame()) : host.Page->Apply(), reconnected);
        filter->WhileReconnecting = nullptr;
        EXPECT_EQ(filter->Reconnections, 1);
        EXPECT_EQ(host.Item(IDC_StatusLine) != nullptr, status != nullptr);
        if (status) {
            EXPECT_EQ(host.Text(IDC_StatusLine), status);
        }
        filter->AddRef();
        // Release returns the references that remain. A count of 1 is this test's own, so a
        // connected page must make it higher.
        EXPECT_EQ(filter->Release() == 1, !connected) << "Whether the page holds the filter";
        if (host.Page) {
            EXPECT_EQ(host.Dirty(), dirty);
            filter->Refused.clear();
            // The weight typed during the wait is sent now. A page without a filter has nowhere to
            // send it and refuses.
            EXPECT_EQ(host.Page->Apply(), connected ? S_OK : E_UNEXPECTED);
        }
        double edited;
        Filter.GetCropSidesRatio(&left, &right, &edited, &bottom);
        EXPECT_EQ(edited, connected ? 7 : top) << "The edit made during the wait";
        // Puts the old weight back, so that the next case can tell its own 7 from this one.
        Filter.SetCropSidesRatio(left, right, top, bottom);
    }
}

TEST_F(Apply, TheInfoTabShowsBothConnections) {
    Graph.Start(Pal, FormatCode::RGB32);
    const PageHost host(&Filter);
    const std::wstring input = host.Text(IDC_InputMemo), output = host.Text(IDC_OutputMemo);
    EXPECT_TRUE(input.starts_with(L"INPUT MEDIA TYPE:\r\nAMMediaType.majortype=MEDIATYPE_Video\r\n"));
    // The compression is printed as a decimal number: 844715353 is 0x32595559, the letters YUY2
    // from the lowest byte up.
    for (const wchar_t* line : {L"=FORMAT_VideoInfo\r\n", L"=MEDIASUBTYPE_YUY2\r\n", L".biWidth=720\r\n",
                                L".biCompression=844715353\r\n"})
        EXPECT_NE(input.find(line), input.npos) << line;
    EXPECT_NE(output.find(L"=MEDIASUBTYPE_RGB32\r\n"), output.npos);
}

TEST_F(Apply, SavingOutsideAGraphShowsTheError) {
    const PageHost host(CreateFilter().Get());
    std::wstring message;
    // The click opens two dialogs in turn, the one for the file name and then the message box with
    // the error. The second function is called for both and tells them apart by their controls.
    AnswerDialogs([&] { host.Click(IDC_SaveGraph); },
                  [&](const PageUser& dialog) {
                      // The identifier Windows gives to the text of a message box.
                      constexpr int MessageText = 0xFFFF;
                      if (dialog.Item(edt1) || dialog.Item(cmb13))
                          SetWindowTextW(dialog.Item(dialog.Item(cmb13) ? cmb13 : edt1), L"never written");
                      else
                          message = dialog.Text(MessageText);
                      // Posted and not sent, so that this function has returned before the dialog
                      // closes.
                      PostMessageW(dialog.Frame(), WM_COMMAND, IDOK, 0);
                  });
    EXPECT_EQ(message, L"Error saving graph to file!");
}

}  // namespace
}  // namespace framclip::test
