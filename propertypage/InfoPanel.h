// The Info tab: the media types of both pins, and saving the graph.
#pragma once

#include "filter/IFramclipper.h"
#include "platform/dshow/Dialog.h"
#include "propertypage/PageEvents.h"

namespace framclip {

struct MediaInfo {
    std::wstring Input, Output;
};

// For a pin without a connection, the type that the filter prefers.
MediaInfo ReadMediaInfo(IFramclipper& filter);

// Asks for a file name, has the filter save its graph there, and tells the user how that went.
void SaveGraphInteractively(HWND owner, IFramclipper& filter);

class InfoPanel : public Dialog {
public:
    InfoPanel(HWND parent, PageEvents& events);

    void ShowMediaInfo(const MediaInfo& info);

private:
    void OnCommand(int id, int code) override;

    PageEvents& FEvents;
};

}  // namespace framclip
