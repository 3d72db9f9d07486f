#pragma once

#include <cstdint>
#include <memory>

struct HDC__;

namespace framclip {

// A bottom-up picture of 32-bit pixels that the system's graphics can draw on: a DIB section on
// Windows, plain memory elsewhere. Rows are 4 × Width bytes and the first starts on a 16-byte boundary.
class TBitmap {
public:
    // Zero-filled. Throws std::bad_alloc when the system cannot make it.
    TBitmap(int width, int height);
    TBitmap(TBitmap&&) noexcept;
    TBitmap& operator=(TBitmap&&) noexcept;
    ~TBitmap();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // The bottom scan line. Finishes pending drawing first, so ask again after drawing.
    std::uint8_t* Bits();

#ifdef _WIN32
    // A device context with this bitmap selected into it.
    HDC__* Canvas();
#endif

private:
    struct Native;
    std::unique_ptr<Native> FNative;
    int FWidth;
    int FHeight;
};

}  // namespace framclip
