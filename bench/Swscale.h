// libswscale as a peer, for conversions and for resizing. It runs on one thread.
#pragma once

#include "bench/Pictures.h"

namespace framclip::bench {

enum class PeerTier { Best, Sse2 };

struct PeerFrame {
    FormatCode Format;
    Size Extent;
};

// `filter` is BiLinear or Lanczos3.
Contestant Swscale(PeerFrame from, PeerFrame to, PeerTier tier, ResizeMethod filter = ResizeMethod::BiLinear);

}  // namespace framclip::bench
