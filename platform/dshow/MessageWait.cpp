#include "platform/dshow/MessageWait.h"

#include <algorithm>

namespace framclip {

bool WaitHandlingMessages(HANDLE handle, DWORD timeout) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        const DWORD left = timeout == INFINITE ? INFINITE : timeout - std::min(waited, timeout);
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken != WAIT_OBJECT_0 + 1)
            return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace framclip
