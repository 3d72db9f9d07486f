// Waiting on a thread that may own windows.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

#include "platform/os/Win32Handles.h"

namespace framclip {

// Until `handle` is signalled or `timeout` ms have passed, handling the window messages that come meanwhile:
// whoever is to signal it may be waiting for a window of this thread. Whether it was signalled.
bool WaitHandlingMessages(HANDLE handle, DWORD timeout);

// Takes `mutex`, handling window messages for as long as another thread holds it: that thread may be inside
// a call to another filter that waits for a window of this one.
template <class Mutex>
[[nodiscard]] std::unique_lock<Mutex> LockHandlingMessages(Mutex& mutex) {
    std::unique_lock lock(mutex, std::try_to_lock);
    while (!lock.owns_lock()) {
        WaitHandlingMessages(nullptr, 1);
        lock.try_lock();
    }
    return lock;
}

// One holder at a time, across threads, taken as LockHandlingMessages takes a lock. Its holder does not take
// it again: a window message handled during a wait may bring the same thread back, and that caller is
// turned away instead.
class MessageTurn {
public:
    // False, at once, on the thread that holds it.
    bool Take();
    void Give();

private:
    // An auto-reset event: set while nobody holds the turn.
    const KernelHandle FFree{CreateEventW(nullptr, FALSE, TRUE, nullptr)};
    std::atomic<DWORD> FHolder = 0;
};

}  // namespace framclip
