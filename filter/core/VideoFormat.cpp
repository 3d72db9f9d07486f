/*
 * Checks a header's claims in a common pass and builds a frame layout with the picture's place in
 * it. The input check then moves the picture to where the source rectangle puts it, while the
 * output check only asks for a least size. A separate helper finds the colour table behind a
 * bitmap header.
 */
#include "filter/core/VideoFormat.h"

#include <algorithm>
#include <cstdlib>

namespace framclip {
namespace {

// In 64 bits, as the lowest int has no positive counterpart.
std::int64_t Magnitude(int value) {
    return std::abs(std::int64_t{value});
}

// RGB rows are padded unless the stated size leaves no room for it; YUV rows only when it says so.
bool HasPaddedRows(const VideoHeader& header, const FrameLayout& padded) {
    if (!IsYUVFormat(header.Format))
        return header.SizeImage == 0 || header.SizeImage >= padded.ImageSize();
    return header.SizeImage == padded.ImageSize();
}

// The target rectangle gives the picture its size; an empty or oversized one leaves it the frame's.
int PictureSide(int from, int to, int frameSide) {
    // Magnitudes let a rectangle from 0 to -576 count as 576 high. In a frame 720 wide, 0 to 704
    // gives 704, and 0 to 0 gives 720.
    const std::int64_t side = Magnitude(to) - Magnitude(from);
    return side > 0 && side < frameSide ? static_cast<int>(side) : frameSide;
}

std::optional<VideoFormat> CheckFormat(const VideoHeader& header) {
    // None is ruled out before Describe is asked, and the size before std::abs takes the height as
    // an int below.
    if (header.Format == FormatCode::None || header.BitCount != Describe(header.Format).BitCount ||
        !IsWorkableSize(header.Width, Magnitude(header.Height)))
        return std::nullopt;
    if (header.Format == FormatCode::RGB8 && header.ColorsUsed > Palette().size())
        return std::nullopt;

    FrameLayout layout{header.Format, header.Width, std::abs(header.Height),
                       header.Height < 0 || IsYUVFormat(header.Format)};
    layout.PaddedRows = HasPaddedRows(header, layout);
    const Size picture{PictureSide(header.Target.Left, header.Target.Right, layout.ViewWidth()),
                       PictureSide(header.Target.Top, header.Target.Bottom, layout.Height)};
    return VideoFormat{layout, Rect::Of(picture), header.AspectX, header.AspectY};
}

}  // namespace

std::optional<VideoFormat> CheckInputFormat(const VideoHeader& header) {
    auto format = CheckFormat(header);
    // Rectangles that differ or are all zero say nothing about a position, so the picture stays at
    // the top left.
    if (!format || header.Source != header.Target || header.Source == Rect{})
        return format;
    if (header.Source.IsEmpty() || !header.Source.LiesWithin(format->Layout.Extent()))
        return std::nullopt;

    const Size cell = ChromaCell(header.Format);
    const int left = AlignDown(header.Source.Left, cell.Width);
    const int top = AlignDown(header.Source.Top, cell.Height);
    format->Picture = Rect::At(left, top, format->Picture.Extent());
    // The rectangle was tested against the frame's extent, not against the view width, which it
    // may still exceed.
    format->Picture.Right = std::min(format->Picture.Right, format->Layout.ViewWidth());
    return format;
}

std::optional<VideoFormat> CheckOutputFormat(const VideoHeader& header) {
    const auto format = CheckFormat(header);
    return format && Rect::Of(OutputBlock).LiesWithin(format->Picture.Extent()) ? format : std::nullopt;
}

std::span<std::uint8_t> ColorTableIn(std::span<std::uint8_t> block, std::size_t headerEnd) {
    // Without this test the unsigned subtraction below would wrap. With 3 bytes after the header
    // the division gives 0 entries, with 912 it gives 228.
    if (block.size() < headerEnd)
        return {};
    const std::size_t entries =
        std::min((block.size() - headerEnd) / sizeof(Palette::value_type), Palette().size());
    return block.subspan(headerEnd, entries * sizeof(Palette::value_type));
}

}  // namespace framclip
