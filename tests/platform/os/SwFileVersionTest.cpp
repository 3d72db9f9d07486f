/*
 * Checks TSwFileVersion on the running test program, whose version resource must hold the values
 * expected here, and on a text file beside it that is first missing and then has no such resource.
 */
#include <windows.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/os/SwFileVersion.h"

namespace framclip {
namespace {

std::wstring ThisProgram() {
    wchar_t path[1000];
    // The call fills the array before the string copies from it, and its result gives the length.
    return {path, GetModuleFileNameW(nullptr, path, std::size(path))};
}

TEST(SwFileVersion, ReadsTheNumbersAndTheTextsOfTheFirstTranslation) {
    const TSwFileVersion version(ThisProgram());
    EXPECT_EQ(version.FileVersion(), "1.2.3.40000");
    EXPECT_EQ(version.Info().AvailableLangs, (std::vector<std::wstring>{L"0407\t04E4", L"0409\t04E4"}));
    EXPECT_EQ(version.Info().ProductName, L"Erste");
    EXPECT_EQ(version.Info().Comments, L"");
}

TEST(SwFileVersion, AMissingFileKeepsWhatWasReadAndOneWithoutTheResourceClearsIt) {
    const std::filesystem::path plain = ThisProgram() + L".txt";
    TSwFileVersion version(ThisProgram());
    version.SetFileName(plain);
    EXPECT_EQ(version.FileVersion(), "1.2.3.40000");
    EXPECT_EQ(version.FileSize(), -1);
    EXPECT_EQ(version.FileAttributes(), -1);

    // The temporary stream closes at the end of this statement, so all five bytes are on disk
    // before the file is looked at.
    std::ofstream(plain) << "12345";
    version.SetFileName(plain);
    EXPECT_FALSE(version.Info().HasVersionInfo);
    EXPECT_EQ(version.FileVersion(), "");
    EXPECT_EQ(version.FileSize(), 5);
    std::filesystem::remove(plain);
}

}  // namespace
}  // namespace framclip
