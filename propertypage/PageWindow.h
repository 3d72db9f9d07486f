// The page's window: three tabs with a panel each, and the status line.
#pragma once

#include <array>

#include "propertypage/AboutPanel.h"
#include "propertypage/InfoPanel.h"
#include "propertypage/OptionsPanel.h"

namespace framclip {

class PageWindow : public Dialog {
public:
    PageWindow(HWND parent, PageSettings& settings, PageEvents& events);

    void ShowContent(const MediaInfo& info);
    void ShowStatus(const std::wstring& status);
    // After an Apply: its outcome, and the numbers that were sent in place of what was typed.
    void ShowApplied(const std::wstring& status);

private:
    void OnNotify(const NMHDR& notice) override;
    void ShowSelectedPanel();
    // In the order of the tabs.
    std::array<HWND, 3> Panels() const { return {FOptions.Window(), FInfo.Window(), FAbout.Window()}; }

    OptionsPanel FOptions;
    InfoPanel FInfo;
    AboutPanel FAbout;
};

}  // namespace framclip
