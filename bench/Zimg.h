// libzimg as a peer for resizing, at its best on one thread.
#pragma once

#include "bench/Pictures.h"

namespace framclip::bench {

// It takes planes only, so RGB32 stands for three planes and the work of packing them is left out.
// `format` is RGB32 or YV12, `filter` BiLinear or Lanczos3.
Contestant Zimg(FormatCode format, Size from, Size to, ResizeMethod filter);

}  // namespace framclip::bench
