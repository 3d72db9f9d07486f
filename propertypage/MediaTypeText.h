// A media type as text, for the Info tab.
#pragma once

#include <string>

#include "platform/dshow/Com.h"

namespace framclip {

// One line for each field, ended by CR LF. The format block is left out unless it is one of the four
// video blocks and holds its whole structure.
std::wstring MediaTypeToText(const AM_MEDIA_TYPE& type);

}  // namespace framclip
