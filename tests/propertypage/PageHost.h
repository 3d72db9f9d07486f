// A property frame of our own around the module's page, and a user to work its controls.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "propertypage/Resources.h"
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {

// Works the controls below a window with the messages of the mouse and the keyboard.
class PageUser {
public:
    explicit PageUser(HWND frame) : FFrame(frame) {}

    HWND Frame() const { return FFrame; }
    // Null when there is none.
    HWND Item(int id) const;
    std::wstring Text(int id) const;
    bool Checked(int id) const;
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)); }

    void Click(int id) const;
    void Type(int id, const wchar_t* text) const;
    void Choose(int id, const wchar_t* item) const;
    void Press(int id, int key) const;

private:
    HWND FFrame;
};

class PageHost : public PageUser {
public:
    // Without a filter the page stays unconnected.
    explicit PageHost(IUnknown* filter);
    ~PageHost();

    void Activate();
    bool Dirty() const { return Page->IsPageDirty() == S_OK; }
    // How often the page has told the frame that it is dirty.
    int DirtyReports() const;

    ComPtr<IPropertyPage> Page;

private:
    class Site;
    ComPtr<Site> FSite;
};

// The filter's values in the registry, numbers as text.
using StoredSettings = std::map<std::string, std::string>;
StoredSettings ReadStoredSettings();

// Makes `call`, and hands each dialog that it opens on this thread to `answer`, once.
void AnswerDialogs(const std::function<void()>& call, const std::function<void(const PageUser&)>& answer);

}  // namespace framclip::test
