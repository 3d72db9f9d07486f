#pragma once

#include <memory>

#include "engine/resize/ResizeSettings.h"
#include "platform/os/Bitmap.h"

namespace framclip {

// One of the system's ways to stretch the colours of a whole bitmap over all of another. What becomes of
// the fourth byte is the system's business. Both bitmaps outlive the stretcher.
class Stretcher {
public:
    virtual ~Stretcher() = default;

    // False when the system has failed; it may do better with the next frame.
    virtual bool Stretch() = 0;
};

// For a system method. Null when the system cannot provide it.
std::unique_ptr<Stretcher> CreateStretcher(const ResizeSettings& settings, TBitmap& source, TBitmap& target);

#ifdef _WIN32
// These throw std::runtime_error when the system cannot provide them.
std::unique_ptr<Stretcher> CreateGDIPlusStretcher(int resizeType, TBitmap& source, TBitmap& target);
std::unique_ptr<Stretcher> CreateDirectDrawStretcher(bool videoMemory, TBitmap& source, TBitmap& target);
#endif

}  // namespace framclip
