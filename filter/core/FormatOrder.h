// The user's order of preference among the formats.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Format.h"

namespace framclip {

// Format codes in decimal, each followed by ";". A code after "-" is disabled; "+" is optional.
using FormatOrderList = std::string;

inline constexpr char DefaultFormatOrder[] = "+10;+7;+8;+9;+6;+5;+4;+3;+2;+1;+13;+11;+12;";

// Callers may also end an entry with CR LF.
FormatOrderList NormalizeFormatOrder(std::string_view text);

// The enabled formats, best first. Formats that the text does not name fill the places that are left.
std::vector<FormatCode> ApplyFormatOrder(std::string_view order);

}  // namespace framclip
