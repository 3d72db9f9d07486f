// Waiting on a thread that may own windows.
//
// Such a thread may be a player's, whose windows another thread's work can need: a renderer's window that
// is sent a message during a connection made elsewhere. So every wait here delivers what other threads
// send to this thread's windows, and leaves the queue as it is: a posted message, WM_QUIT included, stays
// for the player's own loop, and none of its window procedures runs inside the filter's call.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

#include "platform/os/Win32Handles.h"

namespace framclip {

// A moment that is `span` ms away when it is made, in GetTickCount's terms.
class Deadline {
public:
    explicit Deadline(DWORD span) : FStart(GetTickCount()), FSpan(span) {}
    // In ms; 0 once it has come.
    DWORD Left() const {
        const DWORD passed = GetTickCount() - FStart;
        return passed >= FSpan ? 0 : FSpan - passed;
    }

private:
    DWORD FStart;
    DWORD FSpan;
};

// Until `handle` is signalled or `timeout` ms have passed, delivering the messages that other threads send
// meanwhile: whoever is to signal it may be waiting for a window of this thread. Whether it was signalled.
bool WaitHandlingMessages(HANDLE handle, DWORD timeout);

// Takes `mutex`, delivering sent messages for as long as another thread holds it, for that thread may be
// inside a call to another filter that waits for a window of this one. Gives up after `timeout` ms: the
// lock that it returns then is not owned.
template <class Mutex>
[[nodiscard]] std::unique_lock<Mutex> LockHandlingMessages(Mutex& mutex, DWORD timeout = INFINITE) {
    const Deadline deadline(timeout);
    std::unique_lock lock(mutex, std::try_to_lock);
    while (!lock.owns_lock() && (timeout == INFINITE || deadline.Left())) {
        WaitHandlingMessages(nullptr, 1);
        lock.try_lock();
    }
    return lock;
}

// One holder at a time, across threads, taken as LockHandlingMessages takes a lock. Its holder does not take
// it again: a sent message delivered during a wait may bring the same thread back, and that caller is
// turned away instead.
class MessageTurn {
public:
    // False at once on the thread that holds it, and after `timeout` ms.
    bool Take(DWORD timeout);
    void Give();

private:
    // An auto-reset event: set while nobody holds the turn.
    const KernelHandle FFree{CreateEventW(nullptr, FALSE, TRUE, nullptr)};
    std::atomic<DWORD> FHolder = 0;
};

}  // namespace framclip
