// Numbers as the user reads and types them. The C locale, which is the host's to set, plays no part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framclip {

std::wstring UserDecimalSeparator();

// With up to 15 significant digits.
std::wstring NumText(double value, std::wstring_view separator = UserDecimalSeparator());

// Blanks around the number and a sign are allowed. A decimal may have an exponent, and either a point or
// `separator` before its fraction.
std::optional<double> ParseDecimal(std::wstring text, std::wstring_view separator = UserDecimalSeparator());
std::optional<int> ParseWhole(std::wstring_view text);

}  // namespace framclip
