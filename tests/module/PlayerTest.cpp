// The registered module, as a player meets it on a 1920 × 1080 screen.
#include <algorithm>
#include <filesystem>

#include "demo/Clip.h"
#include "demo/Player.h"
#include "platform/dshow/FilterList.h"
#include "tests/support/Colors.h"
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// gtest calls TearDown even when the assertion in SetUp fails, so a half-finished registration is
// taken back as well. The test body does not run then.
class Registered : public ModuleTest {
protected:
    void SetUp() override { ASSERT_EQ(CallExport("DllRegisterServer"), S_OK); }
    // Also runs after a test that has unregistered the module itself, so the call must answer S_OK
    // with nothing left to remove.
    void TearDown() override { EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK); }
};

// ---- The registry

const std::wstring FilterKey = L"CLSID\\{E218D96C-6D25-4740-862D-FC1868D922CD}";
const std::wstring PageKey = L"CLSID\\{E341707A-4A79-4720-85C3-B8C41D46AAA9}";
const std::wstring MapperKey =
    L"CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\{E218D96C-6D25-4740-862D-FC1868D922CD}";

// Reads a value of whatever registry type into a zeroed buffer. The result of the call is not
// looked at: a missing key or value simply comes back as zeros.
template <class Element>
std::array<Element, 1024> Value(const std::wstring& key, const wchar_t* name) {
    std::array<Element, 1024> value{};
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_ANY, nullptr, value.data(), &size);
    return value;
}

// A null name reads the key's default value. The text ends at the first zero, so a missing value
// gives an empty string.
std::wstring Text(const std::wstring& key, const wchar_t* name = nullptr) {
    return Value<wchar_t>(key, name).data();
}

TEST_F(Registered, TheRegistryDescribesTheFilterUntilItIsUnregistered) {
    EXPECT_EQ(Text(FilterKey), L"Qoz Framclip");
    for (const std::wstring& key : {FilterKey, PageKey}) {
        EXPECT_EQ(Text(key + L"\\InprocServer32"), ModulePath());
        EXPECT_EQ(Text(key + L"\\InprocServer32", L"ThreadingModel"), L"Both");
    }
    EXPECT_EQ(Text(MapperKey, L"FriendlyName"), L"Qoz Framclip");

    // The mapper's record has four words, then for each pin six, and four more for each of its types.
    const auto record = Value<DWORD>(MapperKey, L"FilterData");
    EXPECT_EQ(record[1], 0xFF800002);
    EXPECT_EQ(record[2], 2u);
    for (int pin : {0, 1}) {
        // The first pin starts at word 4 and the second at 4 + 1 * (6 + 60) = 70. The stride holds
        // only while each pin lists 15 types, which the last check in the loop confirms.
        const DWORD* words = &record[4 + pin * (6 + 15 * 4)];
        EXPECT_EQ(words[1], DWORD(pin ? REG_PINFLAG_B_OUTPUT : 0));
        EXPECT_EQ(words[3], 15u);
    }

    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
    for (const std::wstring& key : {FilterKey, PageKey, MapperKey}) {
        HKEY opened;
        EXPECT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, key.c_str(), &opened), ERROR_FILE_NOT_FOUND) << key;
    }
}

// ---- Playing

constexpr Size ClipSize{320, 240};
constexpr Rect Kept{0, 32, 320, 208};
constexpr int FrameCount = demo::FramesPerSecond;
// DirectShow counts time in units of 100 nanoseconds.
constexpr LONGLONG Second = 10'000'000;

bool ShowsCropped(const demo::Player& player, int frame) {
    const FrameBuffer card = demo::TestCard(ClipSize, frame, FrameCount);
    return player.WatchWindow(
        // Wine shows YUV without stretching it to full range, and blurs the outlines.
        [&](const FrameView& window) { return LooksLike(window, card.View().Window(Kept), 1, 22); });
}

// The clip is written in the constructor and deleted in the destructor, so it exists before SetUp
// registers the module and until TearDown has unregistered it. The clips of all formats take turns
// under one path.
class Playing : public Registered, public testing::WithParamInterface<FormatCode> {
protected:
    Playing() { demo::WriteClip(Clip, GetParam(), ClipSize, FrameCount); }
    ~Playing() { DeleteFileW(Clip.c_str()); }

    const std::wstring Clip = std::filesystem::temp_directory_path() / "Framclip test.avi";
};

TEST_P(Playing, OneInstanceCropsPausesSeeksAndEnds) {
    // Wine has neither a renderer nor a decompressor for I420, so the filter must be free to convert.
    if (GetParam() == I420) {
        // The player's graph gets its own instance of the filter, so the setting has to travel
        // through the registry.
        const auto settings = Query<IFramclipper>(CreateFilter().Get());
        ASSERT_EQ(settings->SetPreferredOutputType(0), S_OK);
        ASSERT_EQ(settings->SaveSettings(), S_OK);
    }

    demo::Player player(Clip);
    auto instances = FiltersIn(&player.Graph());
    std::erase_if(instances, [](const ListedFilter& listed) { return listed.ClassId != CLSID_Framclipper; });
    ASSERT_EQ(instances.size(), 1u);
    ComPtr<IPin> input, output;
    instances[0].Filter->FindPin(L"Input", input.GetAddressOf());
    instances[0].Filter->FindPin(L"Output", output.GetAddressOf());
    MediaType type;
    ASSERT_EQ(input->ConnectionMediaType(&type), S_OK);
    // The input is connected in the clip's own format, so no converter changed it on the way.
    EXPECT_EQ(LayoutOf(type).Format, GetParam());

    player.Pause();
    EXPECT_TRUE(ShowsCropped(player, 0));

    // The seek has to free a streaming thread that the paused renderer holds.
    const auto seeking = Query<IMediaSeeking>(output.Get());
    LONGLONG time = 0;
    EXPECT_EQ(seeking->GetDuration(&time), S_OK);
    EXPECT_EQ(time, Second);
    // 8,000,000 units are 0.8 s, which at ten frames a second is frame 8.
    time = Second * 8 / 10;
    EXPECT_EQ(seeking->SetPositions(&time, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
              S_OK);
    EXPECT_TRUE(ShowsCropped(player, 8));

    EXPECT_EQ(player.PlayToEnd(60'000), EC_COMPLETE);

    // From the end back into the clip, this time by way of the graph and the renderer.
    player.Pause();
    // This interface takes seconds: 0.25 s falls in the middle of frame 2, which lasts from 0.2 to
    // 0.3 s.
    EXPECT_EQ(Query<IMediaPosition>(&player.Graph())->put_CurrentPosition(0.25), S_OK);
    EXPECT_TRUE(ShowsCropped(player, 2));
}

INSTANTIATE_TEST_SUITE_P(RawClips, Playing, testing::Values(YUY2, I420, RGB24),
                         testing::PrintToStringParamName());

// ---- IMediaPosition, which Wine's file readers lack

// Borrows the interface from an empty graph.
class PositionPin : public SourcePin {
public:
    explicit PositionPin(TBCBaseFilter& filter) : SourcePin(filter) {
        CreateInProcess(CLSID_FilterGraph, FPosition);
    }

    // Only IMediaPosition comes from the graph; queries for anything else go on to the usual pin.
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override {
        return Offer<IMediaPosition>(FPosition.Get(), iid, out)
                   ? S_OK
                   : SourcePin::NonDelegatingQueryInterface(iid, out);
    }

private:
    ComPtr<IMediaPosition> FPosition;
};

using Seeking = ModuleTest;

TEST_F(Seeking, PositionCallsGoUpstreamAndAnotherQueryDoesNotEndThem) {
    const auto source = Make<OnePinFilter<PositionPin>>();
    TestGraph graph;
    graph.Graph->AddFilter(source.Get(), L"Seekable source");
    const MediaType type = VideoType({YUY2, 320, 240});
    ASSERT_EQ(graph.Graph->ConnectDirect(&source->ThePin, graph.Input.Get(), &type), S_OK);

    const auto position = Query<IMediaPosition>(graph.Output.Get());
    // The second query's pointer is released at the end of this statement, while the first has to
    // go on working.
    ASSERT_EQ(Query<IMediaPosition>(graph.Output.Get()).Get(), position.Get());
    double rate = 0;
    EXPECT_EQ(position->get_Rate(&rate), S_OK);
    // An untouched graph reports a rate of 1, so the 0 set above was overwritten through the pin's
    // interface.
    EXPECT_EQ(rate, 1);
}

}  // namespace
}  // namespace framclip::test
