/*
 * Has the graph save itself into a compound file under a draft name and then moves the draft over
 * the target, so that a failure on the way leaves an older file of that name as it was.
 */
#include "filter/GraphFile.h"

namespace framclip {
namespace {

HRESULT WriteGraphFile(IGraphBuilder& graph, const std::wstring& fileName) {
    constexpr DWORD CreateForUs = STGM_CREATE | STGM_SHARE_EXCLUSIVE;
    ComPtr<IStorage> storage;
    ComPtr<IStream> stream;
    ComPtr<IPersistStream> persist;
    HRESULT result = StgCreateDocfile(fileName.c_str(), CreateForUs | STGM_TRANSACTED | STGM_READWRITE, 0,
                                      storage.GetAddressOf());
    if (SUCCEEDED(result))
        result =
            storage->CreateStream(L"ActiveMovieGraph", CreateForUs | STGM_WRITE, 0, 0, stream.GetAddressOf());
    if (SUCCEEDED(result))
        result = graph.QueryInterface(IID_PPV_ARGS(persist.GetAddressOf()));
    if (SUCCEEDED(result))
        result = persist->Save(stream.Get(), TRUE);
    // The stream is let go before the commit. The storage is transacted, so what was written
    // counts for nothing until Commit succeeds.
    stream.Reset();
    return FAILED(result) ? result : storage->Commit(STGC_DEFAULT);
}

}  // namespace

HRESULT SaveGraphToFile(IGraphBuilder& graph, const std::wstring& fileName) {
    // In the same folder, so that the move is a renaming. No other running thread has this number.
    const std::wstring draft = fileName + L'.' + std::to_wstring(GetCurrentThreadId()) + L".tmp";
    HRESULT result = WriteGraphFile(graph, draft);
    if (SUCCEEDED(result) && !MoveFileExW(draft.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING))
        result = HRESULT_FROM_WIN32(GetLastError());
    // A failed move leaves a finished draft behind as well. The deletion's own outcome does not
    // replace the first failure.
    if (FAILED(result))
        DeleteFileW(draft.c_str());
    return result;
}

}  // namespace framclip
