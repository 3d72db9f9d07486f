#include <windows.h>

#include "platform/os/AnsiText.h"

namespace framclip {

std::string ToAnsi(std::wstring_view text) {
    const auto convert = [&](char* to, int size) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), text.size(), to, size, nullptr, nullptr);
    };
    std::string ansi(convert(nullptr, 0), '\0');
    convert(ansi.data(), ansi.size());
    return ansi;
}

std::wstring FromAnsi(std::string_view text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

}  // namespace framclip
