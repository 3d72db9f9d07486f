// libswscale as a peer, for conversions and for resizing. It runs on one thread.
#pragma once

#include "bench/Pictures.h"

namespace framclip::bench {

enum class PeerTier { Best, Sse2 };

struct PeerFrame {
    FormatCode Format;
    Size Extent;
};

// `filter` is NearestNeighbor, BiLinear, Lanczos3, or Fast for the library's fast bilinear mode.
Contestant Swscale(PeerFrame from, PeerFrame to, PeerTier tier, ResizeMethod filter = ResizeMethod::BiLinear);

}  // namespace framclip::bench
