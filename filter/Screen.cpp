/*
 * Asks the system for the screen's dots per inch and for the size in pixels of the monitor with
 * the focused window, with each side at least 1.
 */
#include "filter/Screen.h"

#include <algorithm>

#include "platform/os/Win32Handles.h"

namespace framclip {
namespace {

// Both sides end up as divisors.
Size AtLeastOne(int width, int height) {
    return {std::max(width, 1), std::max(height, 1)};
}

}  // namespace

Size ScreenDotsPerInch() {
    const ScreenDC screen(GetDC(nullptr));
    return AtLeastOne(GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY));
}

Size FocusedMonitorSize() {
    const HWND focus = GetFocus();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Without a focused window the primary monitor counts. If the query fails, the zeroed
    // rectangle gives 1 x 1.
    GetMonitorInfoW(MonitorFromWindow(focus, focus ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY),
                    &info);
    return AtLeastOne(info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top);
}

}  // namespace framclip
