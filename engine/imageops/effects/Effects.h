#pragma once

#include "engine/base/Execution.h"
#include "engine/imageops/effects/Effect.h"
#include "platform/os/Bitmap.h"

namespace framclip {

// Applies effects, and keeps what outlasts one: the caller's tables and the place in the noise. No
// result depends on the number of workers.
class Effects {
public:
    // Zeros until the caller fills them.
    EffectTables& Tables() { return FTables; }

    // `picture` is the bitmap that `frame` shows, or null. Does nothing for a kind that is none of the 29.
    // Throws std::invalid_argument unless the frame is a 32-bit one.
    void ApplyEffect(const FrameView& frame, TBitmap* picture, EffectKind kind, const EffectParams& params,
                     const Execution& execution);

private:
    EffectTables FTables{};
    std::uint32_t FNoiseSeed = 0;
};

}  // namespace framclip
