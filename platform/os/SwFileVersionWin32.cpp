#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <span>

#include "platform/os/SwFileVersion.h"

namespace framclip {
namespace {

struct Translation {
    WORD Language;
    WORD CodePage;
};
constexpr Translation UsEnglish = {0x0409, 1252};

constexpr std::pair<const wchar_t*, std::wstring VersionInfo::*> Texts[] = {
    {L"Comments", &VersionInfo::Comments},
    {L"CompanyName", &VersionInfo::Company},
    {L"InternalName", &VersionInfo::InternalName},
    {L"LegalTradeMarks", &VersionInfo::LegalTradeMarks},
    {L"OriginalFilename", &VersionInfo::OriginalFileName},
    {L"ProductName", &VersionInfo::ProductName},
    {L"ProductVersion", &VersionInfo::ProductVersion},
    {L"FileDescription", &VersionInfo::FileDescription},
    {L"LegalCopyright", &VersionInfo::LegalCopyright},
};

// Empty when the resource has no such value.
template <class T>
std::span<const T> Value(std::vector<BYTE>& resource, const std::wstring& path) {
    void* value = nullptr;
    UINT length = 0;  // Of a text in characters, otherwise in bytes.
    if (!VerQueryValueW(resource.data(), path.c_str(), &value, &length))
        return {};
    return {static_cast<const T*>(value), std::is_same_v<T, wchar_t> ? length : length / sizeof(T)};
}

std::wstring Hex4(WORD value) {
    wchar_t digits[5];
    std::swprintf(digits, std::size(digits), L"%04X", value);
    return digits;
}

std::string Dotted(DWORD twoWords) {
    return std::to_string(HIWORD(twoWords)) + '.' + std::to_string(LOWORD(twoWords));
}

std::wstring LanguageName(WORD language) {
    wchar_t name[1000] = {};
    VerLanguageNameW(language, name, std::size(name));
    return name;
}

VersionInfo ReadVersionInfo(const std::wstring& fileName) {
    VersionInfo info;
    std::vector<BYTE> resource(GetFileVersionInfoSizeW(fileName.c_str(), nullptr));
    if (resource.empty() || !GetFileVersionInfoW(fileName.c_str(), 0, resource.size(), resource.data()))
        return info;
    info.HasVersionInfo = true;

    if (const auto fixed = Value<VS_FIXEDFILEINFO>(resource, L"\\"); !fixed.empty())
        info.FileVersion = Dotted(fixed[0].dwFileVersionMS) + '.' + Dotted(fixed[0].dwFileVersionLS);

    const auto translations = Value<Translation>(resource, L"\\VarFileInfo\\Translation");
    for (const auto [language, codePage] : translations)
        info.AvailableLangs.push_back(Hex4(language) + L'\t' + Hex4(codePage));
    const Translation first = translations.empty() ? UsEnglish : translations.front();
    info.LangID = Hex4(first.Language);
    info.LangCP = Hex4(first.CodePage);
    info.Language = LanguageName(translations.empty() ? LANG_NEUTRAL : translations.back().Language);

    const std::wstring table = L"\\StringFileInfo\\" + info.LangID + info.LangCP + L'\\';
    for (const auto& [name, field] : Texts) {
        const auto text = Value<wchar_t>(resource, table + name);
        (info.*field).assign(text.begin(), std::ranges::find(text, L'\0'));
    }
    return info;
}

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Find(const std::wstring& fileName) {
    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExW(fileName.c_str(), GetFileExInfoStandard, &file))
        return std::nullopt;
    return file;
}

}  // namespace

void TSwFileVersion::SetFileName(std::wstring fileName) {
    FFileName = std::move(fileName);
    if (Find(FFileName))
        FInfo = ReadVersionInfo(FFileName);
}

std::int64_t TSwFileVersion::FileSize() const {
    const auto file = Find(FFileName);
    return file ? std::int64_t{file->nFileSizeHigh} << 32 | file->nFileSizeLow : -1;
}

std::int32_t TSwFileVersion::FileAttributes() const {
    const auto file = Find(FFileName);
    return file ? static_cast<std::int32_t>(file->dwFileAttributes) : -1;
}

}  // namespace framclip
