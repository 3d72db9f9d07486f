// Waiting on a thread that may own windows.
#pragma once

#include <windows.h>

namespace framclip {

// Until `handle` is signalled or `timeout` ms have passed, handling the window messages that come meanwhile:
// whoever is to signal it may be waiting for a window of this thread. Whether it was signalled.
bool WaitHandlingMessages(HANDLE handle, DWORD timeout);

}  // namespace framclip
