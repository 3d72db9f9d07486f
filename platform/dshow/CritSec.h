#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <utility>

namespace framclip {

// Its holder may enter again. Works with std::scoped_lock.
class TBCCritSec {
public:
    TBCCritSec() { InitializeCriticalSection(&FSection); }
    TBCCritSec(const TBCCritSec&) = delete;
    TBCCritSec& operator=(const TBCCritSec&) = delete;
    ~TBCCritSec() { DeleteCriticalSection(&FSection); }

    void lock() { EnterCriticalSection(&FSection); }
    bool try_lock() { return TryEnterCriticalSection(&FSection); }
    void unlock() { LeaveCriticalSection(&FSection); }

private:
    CRITICAL_SECTION FSection;
};

// A value that can be reached only with its own lock held. That lock is the innermost one: its holder
// calls no other filter, no pin and no graph.
template <class Value>
class Locked {
public:
    class Access {
    public:
        explicit Access(Locked& owner) : FHeld(owner.FLock), FValue(owner.FValue) {}
        // Not &FValue: that operator of a ComPtr releases its object.
        Value* operator->() const { return std::addressof(FValue); }
        Value& operator*() const { return FValue; }

    private:
        std::scoped_lock<TBCCritSec> FHeld;
        Value& FValue;
    };

    Access Lock() { return Access(*this); }
    Value Get() { return *Lock(); }
    // Returns the old value, which thus ends its life outside the lock.
    Value Exchange(Value value) { return std::exchange(*Lock(), std::move(value)); }

private:
    TBCCritSec FLock;
    Value FValue{};
};

}  // namespace framclip
