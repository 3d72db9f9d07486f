// The About tab: the module's version, what the filter does and what it is built with.
#pragma once

#include "platform/dshow/Dialog.h"

namespace framclip {

class AboutPanel : public Dialog {
public:
    explicit AboutPanel(HWND parent);
};

}  // namespace framclip
