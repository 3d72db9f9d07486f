#pragma once

#include <utility>

namespace framclip {

// Raises a flag until the end of the scope.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : FFlag(flag), FBefore(std::exchange(flag, true)) {}
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { FFlag = FBefore; }

private:
    bool& FFlag;
    const bool FBefore;
};

}  // namespace framclip
