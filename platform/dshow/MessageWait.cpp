/*
 * Waits on a handle in rounds, each ended by the handle, a sent message or the deadline, and
 * builds MessageTurn's timed taking on that.
 */
#include "platform/dshow/MessageWait.h"

namespace framclip {

bool WaitHandlingMessages(HANDLE handle, DWORD timeout) {
    const DWORD count = handle ? 1 : 0;
    const Deadline deadline(timeout);
    for (;;) {
        const DWORD left = timeout == INFINITE ? INFINITE : deadline.Left();
        const DWORD woken = MsgWaitForMultipleObjects(count, &handle, FALSE, left, QS_SENDMESSAGE);
        if (count && woken == WAIT_OBJECT_0)
            return true;
        // Neither the handle nor a message: time is up or the wait failed, so the handle gets one
        // last look.
        if (woken != WAIT_OBJECT_0 + count)
            return count && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        // Delivers the sent messages, and takes no message off the queue.
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (!count)
            return false;
    }
}

bool MessageTurn::Take(DWORD timeout) {
    const DWORD self = GetCurrentThreadId();
    if (FHolder == self || !WaitHandlingMessages(FFree.get(), timeout))
        return false;
    FHolder = self;
    return true;
}

void MessageTurn::Give() {
    // Cleared before the event is set, or it could wipe out the next holder's id.
    FHolder = 0;
    SetEvent(FFree.get());
}

}  // namespace framclip
