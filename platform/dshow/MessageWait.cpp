#include "platform/dshow/MessageWait.h"

#include <algorithm>

namespace framclip {

bool WaitHandlingMessages(HANDLE handle, DWORD timeout) {
    const DWORD count = handle ? 1 : 0;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        const DWORD left = timeout == INFINITE ? INFINITE : timeout - std::min(waited, timeout);
        const DWORD woken = MsgWaitForMultipleObjects(count, &handle, FALSE, left, QS_ALLINPUT);
        if (count && woken == WAIT_OBJECT_0)
            return true;
        if (woken != WAIT_OBJECT_0 + count)
            return count && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!count)
            return false;
    }
}

bool MessageTurn::Take() {
    const DWORD self = GetCurrentThreadId();
    if (FHolder == self)
        return false;
    WaitHandlingMessages(FFree.get(), INFINITE);
    FHolder = self;
    return true;
}

void MessageTurn::Give() {
    FHolder = 0;
    SetEvent(FFree.get());
}

}  // namespace framclip
