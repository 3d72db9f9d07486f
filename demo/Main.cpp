// An example host.
//   demo [--generate] CLIP [PICTURE]
// Plays the clip in a window or, given a picture's name, pauses in it and saves the window as a PNG file.
// With --generate it first writes a test clip under that name.
#include <algorithm>
#include <cstdio>
#include <ranges>

#include "demo/Clip.h"
#include "demo/Picture.h"
#include "demo/Player.h"
#include "platform/dshow/Apartment.h"
#include "platform/dshow/FilterList.h"
#include "platform/dshow/MediaType.h"

namespace framclip::demo {
namespace {

// Prints nothing for a pin that carries no pictures.
void PrintPin(IPin& pin) {
    MediaType type;
    pin.ConnectionMediaType(&type);
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader(type);
    if (!header)
        return;
    PIN_DIRECTION direction;
    pin.QueryDirection(&direction);
    std::printf("    %-3s %ld x %ld ", direction == PINDIR_INPUT ? "in" : "out", header->biWidth,
                std::abs(header->biHeight));
    if (header->biCompression <= BI_BITFIELDS)
        std::printf("RGB%d\n", header->biBitCount);
    else
        std::printf("%.4s\n", reinterpret_cast<const char*>(&header->biCompression));
}

void PrintFilter(IBaseFilter& filter) {
    FILTER_INFO info;
    Require(filter.QueryFilterInfo(&info), "Asking a filter's name");
    info.pGraph->Release();
    std::printf("%ls\n", info.achName);

    ComPtr<IEnumPins> pins;
    Require(filter.EnumPins(pins.GetAddressOf()), "Listing its pins");
    for (ComPtr<IPin> pin; pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK;)
        PrintPin(*pin.Get());
}

void Play(const wchar_t* clip, const wchar_t* picture) {
    Player player(clip);
    // The graph lists its newest filter first.
    for (const auto filters = FiltersIn(&player.Graph());
         const ListedFilter& listed : filters | std::views::reverse)
        PrintFilter(*listed.Filter.Get());
    std::fflush(stdout);

    if (!picture)
        return Require(player.PlayToEnd() == EC_ERRORABORT ? E_ABORT : S_OK, "Playing");

    const auto position = Query<IMediaPosition>(&player.Graph());
    if (REFTIME duration; SUCCEEDED(position->get_Duration(&duration)))
        position->put_CurrentPosition(duration / 3);
    player.Pause();
    player.WatchWindow([&](const FrameView& window) {
        SavePng(window, picture);
        return !IsBlack(window);
    });
}

}  // namespace
}  // namespace framclip::demo

int wmain(int count, wchar_t** arguments) try {
    using namespace framclip;
    const bool generate = count > 1 && arguments[1] == std::wstring(L"--generate");
    const std::span files(arguments + 1 + generate, arguments + count);
    if (files.empty() || files.size() > 2)
        throw std::invalid_argument("Usage: demo [--generate] CLIP [PICTURE]");

    const ComApartment apartment;
    if (generate)
        demo::WriteClip(files[0], FormatCode::YUY2, {720, 540}, 5 * demo::FramesPerSecond);
    demo::Play(files[0], files.size() == 2 ? files[1] : nullptr);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
