// Reading the page's settings from a filter, and sending the changed ones back.
#pragma once

#include <string>

#include "filter/IFramclipper.h"
#include "platform/dshow/Com.h"
#include "propertypage/PageSettings.h"

namespace framclip {

struct ApplyOutcome {
    HRESULT Result = S_OK;
    std::wstring Status;  // The call that failed and its answer, or empty.
};

class SettingsExchange {
public:
    // Reads the settings.
    explicit SettingsExchange(ComPtr<IFramclipper> filter);

    const ComPtr<IFramclipper>& Filter() const { return FFramclipper; }
    // What was last read from the filter or accepted by it.
    const PageSettings& Known() const { return FKnown; }

    // Sends what differs from Known, up to the first refusal; without one, has the filter save its
    // settings and reconnect its output.
    ApplyOutcome Apply(PageSettings wanted);

private:
    ComPtr<IFramclipper> FFramclipper;
    PageSettings FKnown;
};

}  // namespace framclip
