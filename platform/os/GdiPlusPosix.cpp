#include "platform/os/GdiPlus.h"

namespace framclip {

struct GdiPlusSession::Native {};

GdiPlusSession::GdiPlusSession() noexcept = default;
GdiPlusSession::~GdiPlusSession() = default;

}  // namespace framclip
