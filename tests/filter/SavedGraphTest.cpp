// The module's IPersistStream and its graph files.
#include <filesystem>
#include <fstream>

#include "tests/filter/StandIns.h"
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

const TestFrame Frame = TestFrame::Noise({FormatCode::YUY2, 320, 240, true});

// Rewinds first, since writing leaves the position at the end. At most 4000 characters are read,
// and the text is cut to the bytes that arrived, two for each wchar_t.
std::wstring ContentOf(IStream& stream) {
    std::wstring text(4000, L'\0');
    ULONG bytes = 0;
    stream.Seek({}, STREAM_SEEK_SET, nullptr);
    stream.Read(text.data(), text.size() * 2, &bytes);
    return text.substr(0, bytes / 2);
}

std::wstring RecordOf(IBaseFilter* filter) {
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf());
    Require(Query<IPersistStream>(filter)->Save(stream.Get(), TRUE), "Saving");
    return ContentOf(*stream.Get());
}

// No terminating zero is written, so the stream ends with the record's last character. The result
// goes back unjudged because some tests expect a failure.
HRESULT Load(IBaseFilter* filter, const std::wstring& record) {
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf());
    stream->Write(record.data(), record.size() * 2, nullptr);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    return Query<IPersistStream>(filter)->Load(stream.Get());
}

using SavedGraph = ModuleTest;

TEST_F(SavedGraph, AnswersAsAPersistentObject) {
    const auto filter = CreateFilter();
    const auto persist = Query<IPersistStream>(filter.Get());
    // Equal pointers show that the interfaces belong to one object and lead back to each other.
    EXPECT_EQ(Query<IPersist>(filter.Get()).Get(), persist.Get());
    EXPECT_EQ(Query<IBaseFilter>(persist.Get()).Get(), filter.Get());
    CLSID classId;
    // Starts at a value other than zero, so that the zero expected below must have been written by
    // the call.
    ULARGE_INTEGER size{{1, 1}};
    EXPECT_TRUE(persist->GetClassID(&classId) == S_OK && classId == CLSID_Framclipper);
    EXPECT_TRUE(persist->GetSizeMax(&size) == S_OK && size.QuadPart == 0);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    for (HRESULT result :
         {persist->Load(nullptr), persist->Save(nullptr, TRUE), persist->GetSizeMax(nullptr)})
        EXPECT_EQ(result, E_POINTER);
    EXPECT_EQ(Query<IFramclipper>(filter.Get())->SaveGraph(L"none.grf"), E_UNEXPECTED);
}

TEST_F(SavedGraph, ALoadedFilterSavesTheSameAndCropsByItsOwnSizes) {
    TestGraph saved, loaded;
    saved.Settings->SetCropSidesRatio(1, 1, 1, 3);
    saved.Settings->SetPreferredInputOrder(L"+8;-7;");
    saved.Start(VideoType({FormatCode::YUY2, 720, 540, true}, Size{4, 3}));
    const std::wstring record = RecordOf(saved.Filter.Get());
    // An order text follows its length in four hexadecimal digits: "+8;-7;" has six characters and
    // so begins with 0006.
    for (const wchar_t* part :
         {L"00071.0.0.0000110001100011000110001100037200003400000372000034000026{73646976-",
          L"0003720000354000010000100003720000340000011", L"0006+8;-7;002B+10;"})
        EXPECT_NE(record.find(part), record.npos) << part;

    ASSERT_EQ(Load(loaded.Filter.Get(), record), S_OK);
    EXPECT_EQ(RecordOf(loaded.Filter.Get()), record);
    MediaType output;
    loaded.Settings->GetOutputMediaType(&output);
    // This graph has not been started, so its output type can only come from the record.
    EXPECT_TRUE(SameMediaType(output, saved.Sink.CurrentMediaType()));

    loaded.Start(VideoType(Frame.Layout()));
    // Loads again while connected at 320x240, though the record was made at 720x540. The crop must
    // follow the present connection: 240 - 176 leaves 64 rows to drop, and the weights 1 and 3 put
    // 64 * 1 / 4 = 16 of them at the top.
    ASSERT_EQ(Load(loaded.Filter.Get(), record), S_OK);
    const TestFrame arrived = loaded.Process(Frame);
    EXPECT_EQ(arrived.Layout().Extent(), (Size{320, 176}));
    EXPECT_TRUE(ShowsPartOf(arrived.View(), Frame.View(), 0, 16));
}

TEST_F(SavedGraph, AFailedLoadKeepsWhatItReadAndRefusesAPictureSmallerThanTheFrame) {
    TestGraph graph;
    graph.Start(VideoType(Frame.Layout()));
    const MediaType wider = WithPicture(VideoType({FormatCode::YUY2, 384, 176, true}), {0, 0, 320, 176});
    EXPECT_EQ(graph.Output->QueryAccept(&wider), S_OK);
    // The record breaks off early. What was read before its end stays in force, which is why MMX,
    // on by default, is off afterwards.
    EXPECT_EQ(Load(graph.Filter.Get(), L"000000010000"), E_INVALIDARG);
    BOOL mmx = TRUE;
    graph.Settings->GetUseMMX(&mmx);
    EXPECT_FALSE(mmx);
    // The type accepted before the failed load, a 320 wide picture in a 384 wide frame, is now
    // turned down.
    EXPECT_EQ(graph.Output->QueryAccept(&wider), S_FALSE);
}

TEST_F(SavedGraph, AFileIsReplacedOnlyByACompleteOne) {
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("Framclip test " + std::to_string(GetCurrentProcessId()));
    const fs::path file = folder / "graph.grf";
    fs::create_directory(folder);
    std::ofstream(file) << "old";

    // The system's own graph cannot save itself here, and the other gives up half way.
    const auto saving = Make<CachingGraph>();
    TestGraph graph(saving->Owner());
    // The comma operator writes four bytes first and then returns E_ABORT, so the save fails with
    // part of its data already out.
    saving->OnSave = [](IStream* stream) { return stream->Write("half", 4, nullptr), E_ABORT; };
    EXPECT_EQ(TestGraph().Settings->SaveGraph(file.c_str()), E_NOINTERFACE);
    EXPECT_EQ(graph.Settings->SaveGraph(file.c_str()), E_ABORT);
    // Three bytes are the "old" from above, so neither failed save touched the file.
    EXPECT_EQ(fs::file_size(file), 3u);

    // The graph's content is now just this filter's record, which lets the finished file be
    // compared with RecordOf.
    saving->OnSave = [&](IStream* stream) {
        return Query<IPersistStream>(graph.Filter.Get())->Save(stream, TRUE);
    };
    EXPECT_TRUE(FAILED(graph.Settings->SaveGraph((folder / "absent" / "graph.grf").c_str())));
    {
        // An open reader keeps the file from being replaced. The block closes it again before the
        // save that must succeed.
        const std::ifstream inUse(file);
        EXPECT_TRUE(FAILED(graph.Settings->SaveGraph(file.c_str())));
    }
    ASSERT_EQ(graph.Settings->SaveGraph(file.c_str()), S_OK);
    {
        constexpr DWORD Mode = STGM_READ | STGM_SHARE_EXCLUSIVE;
        ComPtr<IStorage> storage;
        ComPtr<IStream> stream;
        ASSERT_EQ(StgOpenStorage(file.c_str(), nullptr, Mode, nullptr, 0, storage.GetAddressOf()), S_OK);
        ASSERT_EQ(storage->OpenStream(L"ActiveMovieGraph", nullptr, Mode, 0, stream.GetAddressOf()), S_OK);
        EXPECT_EQ(ContentOf(*stream.Get()), RecordOf(graph.Filter.Get()));
    }
    // Two removals are the folder and graph.grf. The storage had to be released by the block
    // above, or the file could not be deleted.
    EXPECT_EQ(fs::remove_all(folder), 2u) << "A draft was left behind";
}

}  // namespace
}  // namespace framclip::test
