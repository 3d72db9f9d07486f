// Reads the version resource of a program or library. Windows only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace framclip {

// Whatever the resource lacks is empty.
struct VersionInfo {
    bool HasVersionInfo = false;
    std::string FileVersion;  // Like "1.2.3.4".

    // The first translation, under which the texts are looked up: four hexadecimal digits each.
    std::wstring LangID, LangCP;
    std::vector<std::wstring> AvailableLangs;  // Language, tab and code page of each translation.
    std::wstring Language;                     // The system's name for the last of them.

    std::wstring Comments, Company, InternalName, LegalTradeMarks, OriginalFileName, ProductName,
        ProductVersion, FileDescription, LegalCopyright;
};

class TSwFileVersion {
public:
    TSwFileVersion() = default;
    explicit TSwFileVersion(std::wstring fileName) { SetFileName(std::move(fileName)); }

    // When no such file exists, what was read before stays.
    void SetFileName(std::wstring fileName);
    const std::wstring& FileName() const { return FFileName; }

    const VersionInfo& Info() const { return FInfo; }
    const std::string& FileVersion() const { return FInfo.FileVersion; }

    // Both ask the file system afresh, and answer -1 when the file is missing.
    std::int64_t FileSize() const;
    std::int32_t FileAttributes() const;

private:
    std::wstring FFileName;
    VersionInfo FInfo;
};

}  // namespace framclip
