#include "engine/resize/system/Stretcher.h"

namespace framclip {

// There are no system graphics here, so the resizer's stand-in does the work.
std::unique_ptr<Stretcher> CreateStretcher(const ResizeSettings&, TBitmap&, TBitmap&) {
    return nullptr;
}

}  // namespace framclip
