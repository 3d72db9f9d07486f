/*
 * Checks how a filter's settings pass to and from the registry. The fixture creates one filter up
 * front, so the key holds a full set of values before a test body starts. A test then overwrites
 * some of them directly or changes them through the interface, creates another filter, and looks
 * at what that one reports or writes back. A change made through the interface stays in memory
 * until SaveSettings puts it in the key.
 */
#include <cmath>

#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

constexpr char Key[] = "Software\\Qoz Framclip";

class Registry : public ModuleTest {
protected:
    // The first filter writes the key.
    Registry() { CreateFilter(); }

    static ComPtr<IFramclipper> NewFilter() { return Query<IFramclipper>(CreateFilter().Get()); }

    static void Put(const char* name, DWORD value) {
        RegSetKeyValueA(HKEY_CURRENT_USER, Key, name, REG_DWORD, &value, 4);
    }
    static void PutDouble(const char* name, double value) {
        RegSetKeyValueA(HKEY_CURRENT_USER, Key, name, REG_BINARY, &value, 8);
    }
    // For REG_SZ the size must count the terminating zero, hence the extra one.
    static void PutText(const char* name, const std::string& text) {
        RegSetKeyValueA(HKEY_CURRENT_USER, Key, name, REG_SZ, text.c_str(), text.size() + 1);
    }

    // The type flag makes the read fail if the value is stored under another type, so the kind of
    // each value is checked along with its content. A failure is reported under the value's name
    // and the test goes on.
    template <class Value>
    static Value Stored(const char* name, DWORD type) {
        Value value{};
        DWORD size = sizeof value;
        EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, Key, name, type, nullptr, &value, &size), ERROR_SUCCESS)
            << name;
        return value;
    }
    static DWORD Number(const char* name) { return Stored<DWORD>(name, RRF_RT_REG_DWORD); }
    static double Double(const char* name) { return Stored<double>(name, RRF_RT_REG_BINARY); }
    static std::string Text(const char* name) {
        return Stored<std::array<char, 300>>(name, RRF_RT_REG_SZ).data();
    }
};

TEST_F(Registry, TheFirstFilterWritesEveryValue) {
    HKEY key;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, Key, &key), ERROR_SUCCESS);
    DWORD count;
    // Only the number of values is asked for, not that of subkeys. A setting added to the key
    // changes the 52 below.
    RegQueryInfoKeyA(RegistryHandle(key).get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                     nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(count, 52u);
    EXPECT_EQ(Number("Thread Priority"), 6u);
    EXPECT_EQ(Double("Axpect X"), 4.0);
    EXPECT_EQ(Text("Subtitle Multiplyer"), "1");
    EXPECT_EQ(Text("Signature").size(), 204u);
}

TEST_F(Registry, SavedSettingsReachTheNextFilter) {
    const auto first = NewFilter();
    first->SetCropAspectRatio(2.35, 1);
    first->SetPreferredInputOrder(L"+1;");
    first->SetPreferredOutputOrder(L"-2;");
    // The setter has been called, but the key still has the default until the save in the next
    // step.
    EXPECT_EQ(Double("Axpect X"), 4.0);
    ASSERT_EQ(first->SaveSettings(), S_OK);
    // The signature spells the order texts in hexadecimal character codes: 2B313B is "+1;" and
    // 2D323B is "-2;".
    EXPECT_EQ(Text("Signature").substr(8, 28), "000000002B313B000000012D323B");

    const auto second = NewFilter();
    double x, y;
    wchar_t order[OrderTextCapacity];
    second->GetCropAspectRatio(&x, &y);
    second->GetPreferredOutputOrder(order);
    EXPECT_EQ(x, 2.35);
    EXPECT_STREQ(order, L"-2;");
}

// Both numbers are within range, yet both return to their defaults, 0 and 1. An edited preference
// therefore costs Crop Type its value too, whereas the next test leaves the preferences alone and
// sees each value judged by itself.
TEST_F(Registry, APreferenceEditedByHandResetsEverything) {
    Put("Crop Type", 1);
    Put("Preferred Output", 6);
    NewFilter();
    EXPECT_EQ(Number("Crop Type"), 0u);
    EXPECT_EQ(Number("Preferred Output"), 1u);
}

// A new filter writes back what it has made of each value.
TEST_F(Registry, AnUnusableValueGivesItsDefault) {
    // 258 is 0x102 and comes back as 2, its low byte, not as the default 0.
    Put("Crop Type", 258);
    Put("Use MMX", 7);
    Put("Video Align X", 0);
    Put("Threads Per Processor", 100'000);
    Put("Dithering Type", 3);
    // Text where a number belongs gives the default 5, although "10" could be read as one. Left
    // Weight below is likewise a number where eight binary bytes belong.
    PutText("Vertical Tolerance", "10");
    Put("Left Weight", 2);
    PutDouble("Axpect X", NAN);
    PutDouble("Axpect Y", 0);
    // Zero is a usable weight and stays, while a zero aspect above is replaced by 3.
    PutDouble("Top Weight", 0);
    PutText("Subtitle Multiplyer", "abc");
    NewFilter();

    const std::pair<const char*, DWORD> numbers[] = {{"Crop Type", 2},      {"Use MMX", 1},
                                                     {"Video Align X", 4},  {"Threads Per Processor", 1},
                                                     {"Dithering Type", 2}, {"Vertical Tolerance", 5}};
    for (const auto& [name, value] : numbers)
        EXPECT_EQ(Number(name), value) << name;
    const std::pair<const char*, double> doubles[] = {
        {"Left Weight", 1}, {"Axpect X", 4}, {"Axpect Y", 3}, {"Top Weight", 0}};
    for (const auto& [name, value] : doubles)
        EXPECT_EQ(Double(name), value) << name;
    // Unusable text gives 1.2, which differs from the 1 that a fresh key receives in the first
    // test.
    EXPECT_EQ(Text("Subtitle Multiplyer"), "1.2");
}

TEST_F(Registry, SaveSettingsReportsAKeyThatCannotBeWritten) {
    // Under a volatile key no lasting one can be made.
    HKEY sealed;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Sealed", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                    &sealed, nullptr);
    // From here on HKEY_CURRENT_USER means the volatile key for this process, so the filter's own
    // key would have to be made beneath it. The system keeps its own handle to the key.
    RegOverridePredefKey(HKEY_CURRENT_USER, RegistryHandle(sealed).get());
    EXPECT_TRUE(FAILED(NewFilter()->SaveSettings()));
}

}  // namespace
}  // namespace framclip::test
