#pragma once

#include "platform/dshow/Com.h"

namespace framclip {

// Has COM ready on this thread while it lives. A thread that is in another kind of apartment already
// stays there, and is not taken out of it afterwards.
class ComApartment {
public:
    ComApartment() : FEntered(SUCCEEDED(CoInitialize(nullptr))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (FEntered)
            CoUninitialize();
    }

private:
    const bool FEntered;
};

}  // namespace framclip
