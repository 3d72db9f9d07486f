/*
 * Wraps slim reader/writer locks, condition variables and CRT threads. A Thread's Native holds
 * both the body and the handle, and the new thread works directly on that object, so the body is
 * stored before the start and the destructor waits before anything is freed.
 */
#include <windows.h>

#include <process.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <limits>
#include <system_error>

#include "platform/os/Threading.h"
#include "platform/os/Win32Handles.h"

namespace framclip {

struct Mutex::Native {
    // An SRW lock holds no system resource that needs releasing, so the defaulted destructor is
    // enough.
    SRWLOCK Lock = SRWLOCK_INIT;
};

Mutex::Mutex() : FNative(std::make_unique<Native>()) {}
Mutex::~Mutex() = default;

void Mutex::lock() {
    AcquireSRWLockExclusive(&FNative->Lock);
}

void Mutex::unlock() {
    ReleaseSRWLockExclusive(&FNative->Lock);
}

struct Condition::Native {
    CONDITION_VARIABLE Variable = CONDITION_VARIABLE_INIT;
};

Condition::Condition() : FNative(std::make_unique<Native>()) {}
Condition::~Condition() = default;

void Condition::Wait(Mutex& mutex) {
    // Releases the lock and sleeps in one step, so a wake-up cannot slip in between, and holds the
    // lock again on return. It may wake without cause, which the loop in WaitUntil absorbs. The
    // final 0 means that the lock is held exclusively.
    SleepConditionVariableSRW(&FNative->Variable, &mutex.FNative->Lock, INFINITE, 0);
}

void Condition::NotifyAll() {
    WakeAllConditionVariable(&FNative->Variable);
}

struct Thread::Native {
    static unsigned __stdcall Enter(void* self) {
        static_cast<Native*>(self)->Body();
        return 0;
    }

    std::function<void()> Body;
    KernelHandle Handle;
};

Thread::Thread(std::function<void()> body) : FNative(std::make_unique<Native>()) {
    // A 32-bit host is short of address space, and its own default stack may be many megabytes.
    constexpr unsigned StackReserve = 256 * 1024;
    // Must come before the start, since Enter may call Body before _beginthreadex has returned.
    FNative->Body = std::move(body);
    FNative->Handle.reset(reinterpret_cast<HANDLE>(_beginthreadex(
        nullptr, StackReserve, Native::Enter, FNative.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)));
    // _beginthreadex returns 0 on failure, with the reason in errno.
    if (!FNative->Handle)
        throw std::system_error(errno, std::generic_category(), "Cannot start a thread");
}

Thread::~Thread() {
    // The thread is still using Body inside FNative, which is destroyed right after this.
    WaitForSingleObject(FNative->Handle.get(), INFINITE);
}

void Thread::SetPriority(ThreadPriority priority) {
    // Indexed by ThreadPriority, so the order must match that of the enumerators.
    constexpr int Levels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                              THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                              THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                              THREAD_PRIORITY_TIME_CRITICAL};
    SetThreadPriority(FNative->Handle.get(), Levels[static_cast<int>(priority)]);
}

void Thread::PinTo(int processor) {
    // Shifting by the width of the mask or more is undefined, so such a processor leaves the
    // affinity as it was.
    if (processor < std::numeric_limits<DWORD_PTR>::digits)
        SetThreadAffinityMask(FNative->Handle.get(), DWORD_PTR{1} << processor);
}

int ProcessorCount() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
    // Counts up to the highest processor present: a mask of binary 1011 gives 4, not 3, so that
    // number 3 is within the count. If the call fails, the mask stays 0 and the result is 1.
    return std::max<int>(1, std::bit_width(system));
}

int CurrentProcessor() {
    return static_cast<int>(GetCurrentProcessorNumber());
}

void SleepMilliseconds(int milliseconds) {
    Sleep(milliseconds);
}

}  // namespace framclip
