#pragma once

#include <memory>

namespace framclip {

// Keeps GDI+ running while it lives, without the library's background thread. Sessions may overlap.
// Every GDI+ object goes before the last session does, and no session begins or ends in DllMain.
class GdiPlusSession {
public:
    GdiPlusSession() noexcept;
    ~GdiPlusSession();

    // False when GDI+ would not start, and on a system that has none.
    bool Started() const { return FNative != nullptr; }

private:
    struct Native;
    std::unique_ptr<Native> FNative;
};

}  // namespace framclip
