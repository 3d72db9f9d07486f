// Between UTF-16 and the system's ANSI code page. Windows only.
#pragma once

#include <string>
#include <string_view>

namespace framclip {

std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view text);

}  // namespace framclip
