/*
 * Draws test cards and writes them to an AVI file. TestCard asks ColorAt for the colour of every
 * pixel; WriteClip converts each card from RGB32 into one reused buffer and appends it to the
 * stream. The stream's header has to match the bytes written, so it is made from that buffer's
 * layout. Require guards each step on the file, so a failure ends the writing.
 */
#include "demo/Clip.h"

#include <windows.h>

#include <vfw.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/QozCSConverter.h"
#include "platform/dshow/Com.h"

namespace framclip::demo {
namespace {

constexpr std::uint32_t Red = 0xE05040, Blue = 0x4080E0, Green = 0x50B060, Yellow = 0xE0C040;
constexpr std::uint32_t White = 0xF0F0F0, Grey = 0x8090A0, Slate = 0x384858, Night = 0x283440;

// Lengths are in picture heights. (x, y) counts from the centre, with y pointing up.
std::uint32_t ColorAt(double x, double y, double halfWidth, double progress) {
    constexpr double Radius = 0.27, Line = 0.012, ArrowLength = 0.2, Square = 0.1;

    // The tip touches the edge and the arrow widens inwards: 0.1 from the edge it reaches 0.06 to
    // either side.
    const auto inArrow = [](double fromEdge, double offAxis) {
        return fromEdge < ArrowLength && std::abs(offAxis) < fromEdge * 0.6;
    };
    if (inArrow(0.5 - std::abs(y), x))
        return y > 0 ? Red : Blue;
    if (inArrow(halfWidth - std::abs(x), y))
        return x < 0 ? Green : Yellow;

    if (const double squared = x * x + y * y; squared < Radius * Radius) {
        if (squared > (Radius - Line) * (Radius - Line))
            return White;
        // Counts clockwise: 0 at the top, 0.25 at the right, 0.5 at the bottom and 0.75 at the
        // left.
        const double turn = 0.5 + std::atan2(-x, -y) / (2 * std::numbers::pi);
        return turn < progress ? Grey : Night;
    }
    // The 100 keeps the sum positive, because the cast rounds towards zero: -0.05 gives 99 and
    // 0.05 gives 100. Without it both would give 0, and the middle squares would be twice as wide.
    const auto square = [](double position) { return static_cast<int>(100 + position / Square); };
    return (square(x) + square(y)) % 2 ? Slate : Night;
}

BITMAPINFOHEADER HeaderOf(const FrameLayout& layout) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = layout.Width;
    header.biHeight = layout.Height;
    header.biPlanes = 1;
    header.biBitCount = Describe(layout.Format).BitCount;
    header.biSizeImage = layout.ImageSize();
    // RGB keeps the zero, which is BI_RGB; a YUV format's name serves as its FOURCC.
    if (IsYUVFormat(layout.Format))
        std::memcpy(&header.biCompression, Describe(layout.Format).Name.data(), sizeof(FOURCC));
    return header;
}

struct AviLibrary {
    AviLibrary() { AVIFileInit(); }
    ~AviLibrary() { AVIFileExit(); }
};

}  // namespace

FrameBuffer TestCard(Size size, int frame, int frameCount) {
    FrameBuffer card;
    const FrameView view = card.Reshape({FormatCode::RGB32, size.Width, size.Height});
    const double pixel = 1.0 / size.Height, halfWidth = size.Width * pixel / 2;
    // Of 50 frames the first shows 0.02 of a turn and the last a full circle.
    const double progress = (frame + 1.0) / frameCount;
    for (int y = 0; y < size.Height; ++y) {
        auto* const row = reinterpret_cast<std::uint32_t*>(view.Pixels.Row(y));
        // Samples the centres of the pixels; row 0 is the bottom one, just above y = -0.5.
        for (int x = 0; x < size.Width; ++x)
            row[x] = ColorAt((x + 0.5) * pixel - halfWidth, (y + 0.5) * pixel - 0.5, halfWidth, progress);
    }
    return card;
}

void WriteClip(const std::wstring& path, FormatCode format, Size size, int frameCount) {
    FrameBuffer stored;
    stored.Reshape({format, size.Width, size.Height, IsYUVFormat(format)});
    BITMAPINFOHEADER header = HeaderOf(stored.Layout());

    AVISTREAMINFOW info{};
    info.fccType = streamtypeVIDEO;
    info.fccHandler = header.biCompression;
    info.dwScale = 1;
    info.dwRate = FramesPerSecond;
    info.rcFrame = {0, 0, size.Width, size.Height};

    // Declared before the file and the stream, so that it is destroyed after both are released.
    const AviLibrary library;
    ComPtr<IAVIFile> file;
    ComPtr<IAVIStream> stream;
    Require(AVIFileOpenW(file.GetAddressOf(), path.c_str(), OF_CREATE | OF_WRITE, nullptr),
            "Creating the clip");
    Require(file->CreateStream(stream.GetAddressOf(), &info), "Adding its stream");
    Require(stream->SetFormat(0, &header, sizeof header), "Setting its format");

    TRGBColorSpace converter;
    Palette unused;
    for (int frame = 0; frame < frameCount; ++frame) {
        const FrameBuffer card = TestCard(size, frame, frameCount);
        converter.Bind(card.View());
        // The card runs bottom-up, so the target is addressed in that order too, whatever its own
        // layout.
        converter.Convert(stored.View().InRowOrder(false), unused);
        Require(stream->Write(frame, 1, stored.Bytes().data(), header.biSizeImage, AVIIF_KEYFRAME, nullptr,
                              nullptr),
                "Writing a frame");
    }
}

}  // namespace framclip::demo
