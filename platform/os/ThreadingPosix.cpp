/*
 * Puts the mutex, condition and thread on standard library objects held behind FNative, and turns
 * to pthread and sched for affinity and the current processor. A wait borrows the std::mutex
 * inside the caller's Mutex.
 */
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/os/Threading.h"

namespace framclip {

struct Mutex::Native : std::mutex {};

Mutex::Mutex() : FNative(std::make_unique<Native>()) {}
Mutex::~Mutex() = default;

void Mutex::lock() {
    FNative->lock();
}

void Mutex::unlock() {
    FNative->unlock();
}

struct Condition::Native : std::condition_variable {};

Condition::Condition() : FNative(std::make_unique<Native>()) {}
Condition::~Condition() = default;

void Condition::Wait(Mutex& mutex) {
    // The caller has already locked the mutex, so it is adopted; locking it again here would be
    // undefined behaviour.
    std::unique_lock<std::mutex> held(*mutex.FNative, std::adopt_lock);
    FNative->wait(held);
    // wait() returns with the mutex locked. Without the release, `held` would unlock it on
    // leaving, and WaitUntil would test its predicate unprotected.
    held.release();
}

void Condition::NotifyAll() {
    FNative->notify_all();
}

struct Thread::Native : std::jthread {
    using std::jthread::jthread;
};

Thread::Thread(std::function<void()> body) : FNative(std::make_unique<Native>(std::move(body))) {}
// Destroying the jthread joins it.
Thread::~Thread() = default;

// An ordinary POSIX process has one priority for all its threads.
void Thread::SetPriority(ThreadPriority) {}

void Thread::PinTo(int processor) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    pthread_setaffinity_np(FNative->native_handle(), sizeof only, &only);
}

int ProcessorCount() {
    // hardware_concurrency() may return 0 when the count is unknown.
    return std::max<int>(1, std::thread::hardware_concurrency());
}

int CurrentProcessor() {
    return sched_getcpu();
}

void SleepMilliseconds(int milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace framclip
