// The uncompressed video subtypes, by the names that follow "MEDIASUBTYPE_".
#pragma once

#include <string_view>

#include "platform/dshow/Com.h"

namespace framclip {

constexpr DWORD StrToFourCC(std::string_view name) {
    return name[0] | name[1] << 8 | name[2] << 16 | name[3] << 24;
}

// GUID_NULL for an unknown name, and empty for an unknown subtype.
const GUID& VideoSubtype(std::string_view name);
std::string_view VideoSubtypeName(REFGUID subtype);

}  // namespace framclip
