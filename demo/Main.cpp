// An example host.
//   demo [--generate] CLIP [PICTURE]
// Plays the clip in a window or, given a picture's name, pauses in it and saves the window as a PNG file.
// With --generate it first writes a test clip under that name.
#include <algorithm>
#include <cstdio>
#include <ranges>

#include "demo/Clip.h"
#include "demo/Player.h"
#include "platform/dshow/Apartment.h"
#include "platform/dshow/FilterList.h"
#include "platform/dshow/MediaType.h"
#include "platform/os/GdiPlus.h"
#include "platform/os/GdiPlusHandles.h"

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

bool IsBlack(const FrameView& picture) {
    const std::span pixels(reinterpret_cast<const std::uint32_t*>(picture.Pixels.Data),
                           picture.Width * picture.Height);
    return std::ranges::none_of(pixels, [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
}

void SavePng(const FrameView& picture, const std::wstring& path) {
    constexpr CLSID PngEncoder = {
        0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const GdiPlusSession session;
    const FrameView view = picture.InRowOrder(true);
    const GdiPlusBitmap bitmap =
        GdiPlusBitmapOver(view.Pixels.Data, view.Width, view.Height, view.Pixels.Stride, PixelFormat32bppRGB);
    Require(gdip::GdipSaveImageToFile(bitmap.get(), path.c_str(), &PngEncoder, nullptr));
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
