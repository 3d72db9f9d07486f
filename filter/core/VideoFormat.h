// What another filter says about its frames, checked before anything relies on it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Frame.h"

namespace framclip {

// The fields of a media type as they came: any of them may be nonsense.
struct VideoHeader {
    FormatCode Format = FormatCode::None;
    int Width = 0;
    int Height = 0;  // Negative for top-down RGB.
    int BitCount = 0;
    std::uint32_t SizeImage = 0;
    Rect Source;
    Rect Target;
    std::uint32_t AspectX = 0;  // Of the whole picture; 0 when the type has none.
    std::uint32_t AspectY = 0;
    std::uint32_t ColorsUsed = 0;  // Of an RGB8 palette; 0 for all of it.
};

// All that the crop geometry depends on.
struct PictureShape {
    Size Extent;
    std::uint32_t AspectX = 0;
    std::uint32_t AspectY = 0;

    bool operator==(const PictureShape&) const = default;
};

struct VideoFormat {
    FrameLayout Layout;
    Rect Picture;  // Lies within the frame and starts on a chroma sample.
    std::uint32_t AspectX = 0;
    std::uint32_t AspectY = 0;
    Palette Colors{};

    PictureShape Shape() const { return {Picture.Extent(), AspectX, AspectY}; }
    bool operator==(const VideoFormat&) const = default;
};

// The least picture that the filter delivers, and what both its sides are multiples of.
inline constexpr Size OutputBlock{8, 8};

// Nothing when the header contradicts itself or describes a frame that the engine cannot work on. The
// input's picture lies where its two rectangles agree; the output's always at the top left.
std::optional<VideoFormat> CheckInputFormat(const VideoHeader& header);
std::optional<VideoFormat> CheckOutputFormat(const VideoHeader& header);

// The colour table of a format block whose bitmap header ends at `headerEnd`: as many whole entries of four
// bytes as follow it, up to a palette's worth. Empty when the block ends first.
std::span<std::uint8_t> ColorTableIn(std::span<std::uint8_t> block, std::size_t headerEnd);

}  // namespace framclip
