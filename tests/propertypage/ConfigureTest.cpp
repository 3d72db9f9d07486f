// The page in the system's own frame.
#include "module/Configure.h"
#include "platform/dshow/ClassFactory.h"
#include "tests/propertypage/PageHost.h"

namespace framclip::test {
namespace {

using Configuring = ModuleTest;
// The frame's own button, not a control of the page. It is disabled until the page reports a
// change, which the test checks on both sides of the click.
constexpr int ApplyButton = 0x3021;

TEST_F(Configuring, ShowsThePageOfTheUnregisteredModuleAndOnlyOkKeepsTheChange) {
    ComPtr<IUnknown> page;
    ASSERT_EQ(CreateInProcess(CLSID_FramclipperPropertyPage, page), REGDB_E_CLASSNOTREG);
    // Cancel comes first, while the stored value is still "0". With OK first, the "1" that it
    // stores would still be there when the check after Cancel expects "0".
    for (const int button : {IDCANCEL, IDOK}) {
        AnswerDialogs([] { EXPECT_EQ(CallExport("Configure"), S_OK); },
                      [&](const PageUser& frame) {
                          EXPECT_FALSE(frame.Enabled(ApplyButton));
                          frame.Click(IDC_HandleDVD);
                          EXPECT_TRUE(frame.Enabled(ApplyButton));
                          // Posted, not sent, because this runs in a timer callback inside the
                          // dialog's message loop: the callback returns before the frame closes.
                          PostMessageW(frame.Frame(), WM_COMMAND, button, 0);
                      });
        EXPECT_EQ(ReadStoredSettings()["Handle DVD"], button == IDOK ? "1" : "0");
    }
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

TEST_F(Configuring, FailsWhenThereIsNoPageToShow) {
    static const FactoryTemplate pageless = {L"", &CLSID_Framclipper,
                                             [](IUnknown*) -> TBCUnknown* { return new TestSource; }};
    const FactoryTemplate* const templates[] = {&pageless};
    ComPtr<IUnknown> factory;
    DWORD cookie;
    Require(GetClassObject(templates, CLSID_Framclipper, IID_PPV_ARGS(factory.GetAddressOf())),
            "The factory");
    Require(CoRegisterClassObject(CLSID_Framclipper, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie),
            "Offering it");
    EXPECT_EQ(CallExport("Configure"), E_FAIL);
    // Ends the registration, so that later tests in this process do not get the factory without a
    // page.
    CoRevokeClassObject(cookie);
}

TEST_F(Configuring, CreateFilterFromModuleSaysWhatIsWrongWithTheModule) {
    ComPtr<IBaseFilter> filter;
    // Three stages of failure: the file cannot be loaded, it loads but has no DllGetClassObject,
    // or the module does not offer the class, for which IID_IUnknown stands in as a foreign ID.
    EXPECT_EQ(CreateFilterFromModule(L"nowhere.ax", CLSID_Framclipper, filter), E_INVALIDARG);
    EXPECT_EQ(CreateFilterFromModule(L"kernel32.dll", CLSID_Framclipper, filter), E_UNEXPECTED);
    EXPECT_EQ(CreateFilterFromModule(ModulePath(), IID_IUnknown, filter), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(Configuring, RunsUnderRundll32) {
    // CreateProcessW may write into its command line, hence a string that can be changed. The
    // quotes keep a path with spaces whole.
    std::wstring command = L"rundll32 \"" + ModulePath() + L"\",Configure";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &started));
    const KernelHandle process(started.hProcess), thread(started.hThread);

    struct Closer {
        // Takes the visible window with the tabs somewhere below it for the frame. The flag is
        // only ever set, so later rounds that find no window leave it true.
        static BOOL CALLBACK Visit(HWND window, LPARAM shown) {
            if (IsWindowVisible(window) && PageUser(window).Item(IDC_Tabs))
                *reinterpret_cast<bool*>(shown) |= PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    };
    bool shown = false;
    while (WaitForSingleObject(process.get(), 100) == WAIT_TIMEOUT)
        EnumThreadWindows(started.dwThreadId, Closer::Visit, reinterpret_cast<LPARAM>(&shown));
    // Starts as a failure, so that the test cannot pass if the code is not read.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_TRUE(shown);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace framclip::test
