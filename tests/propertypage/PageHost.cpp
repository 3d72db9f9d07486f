/*
 * Drives the page and its dialogs from a test by sending them window messages. PageHost makes a
 * bare dialog window, creates the page from the module, connects it and activates it there, while
 * its Site counts the dirty reports. PageUser finds a control by its ID at any depth and works it.
 * AnswerDialogs does the same for dialogs that block their caller: a timer finds them from within
 * their own message loop. ReadStoredSettings then shows what reached the registry.
 */
#include "tests/propertypage/PageHost.h"

#include <windowsx.h>

#include <set>
#include <sstream>

namespace framclip::test {

HWND PageUser::Item(int id) const {
    if (const HWND item = GetDlgItem(FFrame, id))
        return item;
    // The controls lie in panels further down, so each child is searched in turn, depth first.
    for (HWND child = GetWindow(FFrame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (const HWND item = PageUser(child).Item(id))
            return item;
    }
    return nullptr;
}

std::wstring PageUser::Text(int id) const {
    wchar_t text[4000];
    // WM_GETTEXT answers the number of characters copied, which becomes the length of the string;
    // at most 3999 fit.
    return std::wstring(text, SendMessageW(Item(id), WM_GETTEXT, std::size(text), LPARAM(text)));
}

bool PageUser::Checked(int id) const {
    return Button_GetCheck(Item(id)) == BST_CHECKED;
}

void PageUser::Click(int id) const {
    EXPECT_TRUE(Enabled(id)) << id;
    SendMessageW(Item(id), BM_CLICK, 0, 0);
}

void PageUser::Type(int id, const wchar_t* text) const {
    EXPECT_TRUE(Enabled(id)) << id;
    // Selects the whole text, so that the new text replaces it. The edit box notifies its parent
    // as it does when someone types.
    Edit_SetSel(Item(id), 0, -1);
    Edit_ReplaceSel(Item(id), text);
}

void PageUser::Choose(int id, const wchar_t* item) const {
    EXPECT_TRUE(Enabled(id)) << id;
    const HWND list = Item(id);
    const int index = ComboBox_FindStringExact(list, -1, item);
    ASSERT_NE(index, CB_ERR) << item;
    ComboBox_SetCurSel(list, index);
    // Setting the selection by message does not notify the parent, so the page would not learn of
    // the choice without this.
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(list));
}

void PageUser::Press(int id, int key) const {
    SendMessageW(Item(id), WM_KEYDOWN, key, 0);
    SendMessageW(Item(id), WM_KEYUP, key, 0);
}

class PageHost::Site : public Implements<TBCUnknown, IPropertyPageSite> {
public:
    STDMETHODIMP OnStatusChange(DWORD flags) override {
        DirtyReports += flags == PROPPAGESTATUS_DIRTY;
        return S_OK;
    }
    STDMETHODIMP GetLocaleID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

    int DirtyReports = 0;
};

PageHost::PageHost(IUnknown* filter)
    : PageUser(CreateWindowW(L"#32770", L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 1000, nullptr, nullptr,
                             nullptr, nullptr)),
      FSite(Make<Site>()) {
    Require(CreateFromModule(CLSID_FramclipperPropertyPage, nullptr, IID_PPV_ARGS(Page.GetAddressOf())),
            "Creating the page");
    // The site has to be there before the page is activated, so that the page can report changes
    // from the first edit on.
    Page->SetPageSite(FSite.Get());
    if (filter)
        Require(Page->SetObjects(1, &filter), "SetObjects");
    Activate();
}

PageHost::~PageHost() {
    // The page goes first, while the parent of its window still exists. A test may have released
    // the page or destroyed the frame already; then the step has nothing left to do.
    Page.Reset();
    DestroyWindow(Frame());
}

void PageHost::Activate() {
    PROPPAGEINFO info;
    Require(Page->GetPageInfo(&info), "GetPageInfo");
    // The page allocates the title for the caller, who has to free it.
    CoTaskMemFree(info.pszTitle);
    const RECT place = {0, 0, info.size.cx, info.size.cy};
    Require(Page->Activate(Frame(), &place, TRUE), "Activate");
}

int PageHost::DirtyReports() const {
    return FSite->DirtyReports;
}

StoredSettings ReadStoredSettings() {
    HKEY key = nullptr;
    RegOpenKeyW(HKEY_CURRENT_USER, L"Software\\Qoz Framclip", &key);
    const RegistryHandle owner(key);
    StoredSettings settings;
    for (DWORD index = 0;; ++index) {
        char name[100];
        union {
            BYTE Bytes[1000];
            int Whole;
            double Decimal;
        } data = {};
        // RegEnumValueA overwrites both sizes with the lengths it found, so they start afresh for
        // each value.
        DWORD nameSize = sizeof name, dataSize = sizeof data, type;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data.Bytes, &dataSize) !=
            ERROR_SUCCESS)
            break;
        std::ostringstream text;
        // The type selects how the same bytes are read: a DWORD as an integer, binary data as a
        // double, so 0.5 gives "0.5", and the rest as text.
        type == REG_DWORD    ? text << data.Whole
        : type == REG_BINARY ? text << data.Decimal
                             : text << data.Bytes;
        settings[name] = text.str();
    }
    settings.erase("Signature");  // Partly random.
    return settings;
}

void AnswerDialogs(const std::function<void()>& call, const std::function<void(const PageUser&)>& answer) {
    // Static because the timer callback has no parameter for them. One call therefore has to end
    // before the next begins.
    static const std::function<void(const PageUser&)>* currentAnswer;
    static std::set<HWND> seen;
    currentAnswer = &answer;
    seen.clear();

    struct Callbacks {
        static BOOL CALLBACK Visit(HWND window, LPARAM) {
            // Asks for a dialog with a title, which leaves out the untitled frames of PageHost.
            // The window is noted before the answer runs, so a poll during a long answer does not
            // answer it again.
            if (GetClassLongW(window, GCW_ATOM) == 32770 && IsWindowVisible(window) &&
                GetWindowTextLengthW(window) > 0 && seen.insert(window).second)
                (*currentAnswer)(PageUser(window));
            return TRUE;
        }
        static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
            EnumThreadWindows(GetCurrentThreadId(), Visit, 0);
        }
    };
    // A timer without a window calls Poll from whichever message loop runs on this thread, which
    // is the dialog's own while the call blocks.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, Callbacks::Poll);
    call();
    KillTimer(nullptr, timer);
}

}  // namespace framclip::test
