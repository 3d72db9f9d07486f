/*
 * Calls the settings interface by bare slot numbers and so pins down the place, arguments and
 * answers of its methods. A table of setters drives the tests of single values, with each getter
 * taken from the slot after its setter, while values that come in groups, texts and media types
 * have tests of their own. What a setter did is checked through the getter and, after a call to
 * the saving slot, in the registry itself.
 */
#include <cmath>

#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

class Settings : public ModuleTest {
protected:
    // As a caller does who has only the slot numbers, and not our header.
    template <class... Arguments>
    HRESULT Call(int slot, Arguments... arguments) {
        using Method = HRESULT(__stdcall*)(void*, Arguments...);
        // A COM object begins with a pointer to its method table, whose slots 0 to 2 belong to
        // IUnknown. The signature is deduced from the arguments, so these need the method's exact
        // types: 16.0 and not 16 for a double, and a typed null, since a plain nullptr would have
        // a type of its own.
        void* const object = Graph.Settings.Get();
        return (*static_cast<Method**>(object))[slot](object, arguments...);
    }

    int Get(int slot) {
        // No setting here has this value, so a getter that answers S_OK without writing is
        // noticed.
        int value = 12345;
        EXPECT_EQ(Call(slot, &value), S_OK);
        return value;
    }

    template <class Value>
    static Value Stored(const char* name) {
        Value value{};
        DWORD size = sizeof value;
        // Takes a value of any type and ignores the result, so a missing value reads as zero.
        RegGetValueA(HKEY_CURRENT_USER, "Software\\Qoz Framclip", name, RRF_RT_ANY, nullptr, &value, &size);
        return value;
    }

    TestGraph Graph;
};

constexpr int SaveSettings = 84;

// The getter follows in the next slot.
struct Setter {
    int Slot;
    const char* Name;
    // As the getter tells it. A flag that is on reads as -1 but is stored as 1.
    int Default;
    // The range runs from 0 to this number, so a 1, as for Quality Level, still means a number and
    // not a flag.
    int Highest = 0;  // 0 for a Boolean.
    bool NotWhileRunning = false;
};

// Slots left out, such as 43 or 51, take several values or a text and are called by number in
// later tests.
constexpr Setter Setters[] = {
    {3, "Autoload", -1},
    {5, "Allow Interlaced Video", -1},
    {7, "Handle DVD", 0},
    {9, "Load FFDShow", 0},
    {11, "Load VobSub", 0},
    {13, "Use MMX", -1},
    {15, "Use SSE2", -1},
    {17, "Use Multithreading", -1},
    {19, "Control Processors", -1},
    {21, "Threads Per Processor", 1, 4},
    {23, "Thread Priority", 6, 6},
    {25, "Quality Level", 1, 1},
    {27, "Negative Input Height", -1, 0, true},
    {29, "Negative Output Height", -1, 0, true},
    {33, "Quantization Type", 2, 5},
    {35, "Dithering Type", 2, 2},
    {41, "Crop Type", 0, 2},
    {47, "Preferred Input", 0, 14},
    {49, "Preferred Output", 1, 14},
    {55, "Exact Match Input", -1},
    {57, "Exact Match Output", -1},
    {61, "Crop Directions", 0, 2},
    {63, "PAR Handle Resize", 2, 2, true},
    {65, "PAR Resample Filter", 8, 27},
    {67, "Resize To Screen", 0, 0, true},
    {71, "Resize Resample Filter", 8, 27},
    {73, "Remove Black Borders X", 0, 0, true},
    {75, "Remove Black Borders Y", 0, 0, true},
    {77, "Control FFDShow", -1},
    {79, "Control VobSub", -1},
    {81, "Force Compatibility", 0},
};

TEST_F(Settings, EachSlotReachesItsOwnRegistryValue) {
    for (const Setter& setter : Setters) {
        SCOPED_TRACE(setter.Name);
        EXPECT_EQ(Get(setter.Slot + 1), setter.Default);
        EXPECT_EQ(Call(setter.Slot + 1, static_cast<int*>(nullptr)), E_POINTER);

        const bool flag = setter.Highest == 0;
        // Differs from the default in each case: Thread Priority goes from 6 to 5. A flag that is
        // off gets 2 instead of 1, to show that any such number turns it on.
        const int other = flag ? (setter.Default ? 0 : 2) : setter.Highest - 1;
        EXPECT_EQ(Call(setter.Slot, other), S_OK);
        if (!flag) {
            EXPECT_EQ(Call(setter.Slot, setter.Highest + 1), E_INVALIDARG);
            // The low byte of -256 is 0, so a check made after narrowing to a byte would let it
            // pass.
            EXPECT_EQ(Call(setter.Slot, -256), E_INVALIDARG);
        }
        // Inverting swaps 0 and -1, so a flag set with 2 must read back as -1.
        EXPECT_EQ(Get(setter.Slot + 1), flag ? ~setter.Default : other);
        Call(SaveSettings);
        EXPECT_EQ(Stored<int>(setter.Name), flag ? other != 0 : other);
    }
}

TEST_F(Settings, ValuesThatGoTogetherAreTakenTogetherOrNotAtAll) {
    EXPECT_EQ(Call(43, 16.0, 9.0), S_OK);
    EXPECT_EQ(Call(45, 0.0, 2.0, 3.0, 4.0), S_OK);
    EXPECT_EQ(Call(59, 6, 7), S_OK);
    EXPECT_EQ(Call(69, 800, 600), S_OK);
    for (double bad : {-1.0, double{NAN}, double{INFINITY}}) {
        // The first number is good and new, so a setter that stored it before checking the second
        // would spoil the 16 and 9 expected below.
        EXPECT_EQ(Call(43, 5.0, bad), E_INVALIDARG);
        EXPECT_EQ(Call(45, 1.0, 1.0, 5.0, bad), E_INVALIDARG);
    }
    EXPECT_EQ(Call(43, 0.0, 3.0), E_INVALIDARG);
    // One weight of a pair may be zero, as in the accepted call above, but not both.
    EXPECT_EQ(Call(45, 0.0, 0.0, 1.0, 1.0), E_INVALIDARG);

    std::array<double, 6> ratios{};
    std::array<int, 4> sizes{};
    Call(44, &ratios[0], &ratios[1]);
    Call(46, &ratios[2], &ratios[3], &ratios[4], &ratios[5]);
    Call(60, &sizes[0], &sizes[1]);
    Call(70, &sizes[2], &sizes[3]);
    EXPECT_EQ(ratios, (std::array<double, 6>{16, 9, 0, 2, 3, 4}));
    EXPECT_EQ(sizes, (std::array{6, 7, 800, 600}));
    Call(SaveSettings);
    EXPECT_EQ(std::tuple(Stored<double>("Axpect Y"), Stored<double>("Top Weight"),
                         Stored<int>("Vertical Tolerance"), Stored<int>("Maximum Input Resize Height")),
              std::tuple(9, 3, 7, 600));
}

TEST_F(Settings, SomeCodesReadBackAsOthers) {
    for (int slot : {65, 71}) {
        // 65539 and INT_MAX come back 65511 lower, while 65536 gives 27 and 2 gives 0. Negative
        // codes are not refused as such: -3 is kept and -9 is not.
        for (auto [sent, read] :
             {std::pair{-3, -3}, {65539, 28}, {65536, 27}, {2, 0}, {INT_MAX, INT_MAX - 65511}}) {
            EXPECT_EQ(Call(slot, sent), S_OK);
            EXPECT_EQ(Get(slot + 1), read);
        }
        for (int refused : {-9, 65535, INT_MIN})
            EXPECT_EQ(Call(slot, refused), E_INVALIDARG);
    }
    Call(47, 1);
    EXPECT_EQ(Get(48), 0);
}

TEST_F(Settings, AnOrderTextIsCutToTheCallersBuffer) {
    for (int slot : {51, 53}) {
        EXPECT_EQ(Call(slot, LPCWSTR{}), E_POINTER);
        EXPECT_EQ(Call(slot, L""), E_INVALIDARG);
        // Fills the text with 150 copies of the character whose code is the slot number, '3' for
        // 51 and '5' for 53, so the two orders cannot be mistaken for each other.
        EXPECT_EQ(Call(slot, std::wstring(150, slot).c_str()), S_OK);
        std::wstring buffer(101, L'#');
        EXPECT_EQ(Call(slot + 1, buffer.data()), S_OK);
        // The getter writes 99 characters and a zero, 100 in all. The last '#' shows that it stops
        // there.
        EXPECT_EQ(buffer, std::wstring(99, slot) + L'\0' + L'#');
    }
}

TEST_F(Settings, TellTheTypesAndSizesOfAConnection) {
    MediaType type;
    int width, height;
    // A mark that must survive the refused calls, as checked after the loop.
    type.lSampleSize = 7;
    for (int slot : {37, 38}) {
        EXPECT_EQ(Call(slot, &type), VFW_E_NOT_CONNECTED);
        EXPECT_EQ(Call(slot + 2, &width, &height), VFW_E_NOT_CONNECTED);
    }
    EXPECT_EQ(type.lSampleSize, 7u);
    EXPECT_EQ(Call(83), S_OK);
    EXPECT_EQ(Call(85, LPCWSTR{}), E_POINTER);

    Graph.Start(VideoType({FormatCode::RGB24, 720, 540, true}));
    // The input height is negative both in the header and in the size getter, while the output is
    // positive and cropped from 540 rows to 400.
    for (auto [slot, rows] : {std::pair{37, -540}, {38, 400}}) {
        MediaType connected;
        Call(slot, &connected);
        Call(slot + 2, &width, &height);
        EXPECT_EQ(std::tuple(GetBitmapInfoHeader(connected)->biHeight, width, height),
                  std::tuple(rows, 720, rows));
    }
    for (auto [slot, subtype] : {std::pair{31, GUID_NULL}, {32, MEDIASUBTYPE_RGB24}}) {
        MediaType preferred;
        Call(slot, &preferred);
        EXPECT_EQ(std::tuple(preferred.majortype, preferred.subtype), std::tuple(MEDIATYPE_Video, subtype));
    }
}

TEST_F(Settings, ThoseThatShapeTheConnectionAreRefusedWhileItRuns) {
    Graph.Filter->Run(0);
    // 1 is within the range of every setter in the table, so a refusal can only come from the
    // running state.
    for (const Setter& setter : Setters)
        EXPECT_EQ(Call(setter.Slot, 1), setter.NotWhileRunning ? E_UNEXPECTED : S_OK) << setter.Name;
    EXPECT_EQ(Call(69, 1, 1), E_UNEXPECTED);
    EXPECT_EQ(Get(68), 0);

    Graph.Filter->Pause();
    // A pause is enough for this setter, but slot 83, which succeeded on a filter that had not
    // been started, is still refused.
    EXPECT_EQ(Call(67, 1), S_OK);
    EXPECT_EQ(Call(83), E_UNEXPECTED);
    Graph.Filter->Stop();
}

}  // namespace
}  // namespace framclip::test
