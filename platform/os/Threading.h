// Threads and waits on the system's own primitives. The standard library's have no priority or
// affinity, and under MinGW take five times as long to wake a worker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace framclip {

enum class ThreadPriority : std::uint8_t {
    Idle,
    Lowest,
    BelowNormal,
    Normal,
    AboveNormal,
    Highest,
    TimeCritical
};

// Not re-entrant. Works with std::scoped_lock.
class Mutex {
public:
    Mutex();
    ~Mutex();

    void lock();
    void unlock();

private:
    friend class Condition;
    struct Native;
    std::unique_ptr<Native> FNative;
};

class Condition {
public:
    Condition();
    ~Condition();

    // Called with `mutex` held; lets go of it while it sleeps.
    template <class Predicate>
    void WaitUntil(Mutex& mutex, Predicate holds) {
        while (!holds())
            Wait(mutex);
    }
    void NotifyAll();

private:
    void Wait(Mutex& mutex);

    struct Native;
    std::unique_ptr<Native> FNative;
};

// Starts at once and is joined by the destructor. The body must not throw.
class Thread {
public:
    // Throws std::system_error when the system has no thread to give.
    explicit Thread(std::function<void()> body);
    ~Thread();

    // Both are wishes: the thread runs on as it was when the system declines.
    void SetPriority(ThreadPriority priority);
    void PinTo(int processor);

private:
    struct Native;
    std::unique_ptr<Native> FNative;
};

// The bit length of the system's affinity mask, at least 1.
int ProcessorCount();

// The processor that the calling thread runs on now, or -1 if the system does not say.
int CurrentProcessor();

// Zero yields the processor.
void SleepMilliseconds(int milliseconds);

// A hint, inside a loop that waits for another thread, that lets that thread's twin on the same core run.
inline void PauseProcessor() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

}  // namespace framclip
