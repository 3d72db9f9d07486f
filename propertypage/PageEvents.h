#pragma once

#include <windows.h>

#include "propertypage/Presets.h"

namespace framclip {

// What the panels tell the form.
class PageEvents {
public:
    virtual void SettingsEdited() = 0;
    virtual void PresetClick(Preset preset) = 0;
    virtual void SaveGraphClick(HWND owner) = 0;

protected:
    ~PageEvents() = default;
};

}  // namespace framclip
