/*
 * Translates DirectShow media types into the filter's VideoFormat and builds output types from an
 * input type and a shape. Reading brings both video headers into the newer form, has the input or
 * output check judge the fields, and adds a palette to what passes. Building starts from the
 * input's header, so its timing carries over, then lays out the info header, the bitmap header and
 * any masks or palette in one format block. ColorTable finds that last part for both directions.
 */
#include "filter/VideoTypes.h"

#include <dvdmedia.h>

#include <algorithm>
#include <cstring>

#include "platform/dshow/VideoSubtypes.h"
#include "platform/os/HalftonePalette.h"

namespace framclip {
namespace {

// Red, green and blue masks, with six bits of green in RGB565 and five in RGB555. An empty result
// makes BuildBitmapHeader choose BI_RGB for an RGB format.
std::span<const DWORD> ColorMasks(FormatCode format) {
    static constexpr DWORD Rgb555[] = {0x7C00, 0x03E0, 0x001F};
    static constexpr DWORD Rgb565[] = {0xF800, 0x07E0, 0x001F};
    switch (format) {
    case FormatCode::RGB555: return Rgb555;
    case FormatCode::RGB565: return Rgb565;
    default: return {};
    }
}

// The two headers are alike up to the fields that only the newer one has.
constexpr std::size_t CommonFields = offsetof(VIDEOINFOHEADER, bmiHeader);

// Either header in the newer one's form.
std::optional<VIDEOINFOHEADER2> ReadInfo(const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* bitmap = GetBitmapInfoHeader(type);
    if (!bitmap || !IsVideoInfo(type.formattype))
        return std::nullopt;
    VIDEOINFOHEADER2 info{};
    // From the older header only the common fields are copied. The rest stays zero, so such a type
    // counts as not interlaced and as having no aspect ratio.
    std::memcpy(&info, type.pbFormat, type.formattype == FORMAT_VideoInfo2 ? sizeof info : CommonFields);
    // Set apart from the copy because the bitmap header sits at a different offset in the two
    // structures.
    info.bmiHeader = *bitmap;
    return info;
}

// What follows the bitmap header, as far as it could be a palette.
std::span<std::uint8_t> ColorTable(const AM_MEDIA_TYPE& type) {
    if (!GetBitmapInfoHeader(type))
        return {};
    return ColorTableIn(FormatBlock(type), BitmapHeaderOffset(type.formattype) + sizeof(BITMAPINFOHEADER));
}

// The type's own colours are laid over the halftone ones: a table of 16 entries replaces the first
// 16 and leaves the others.
Palette ReadPalette(const AM_MEDIA_TYPE& type) {
    Palette colors{};
    std::ranges::copy(SystemHalftoneColors(), colors.begin());
    if (type.subtype == MEDIASUBTYPE_RGB8)
        std::ranges::copy(ColorTable(type), reinterpret_cast<std::uint8_t*>(colors.data()));
    return colors;
}

Rect RectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::optional<VideoFormat> ReadFormat(const AM_MEDIA_TYPE& type,
                                      std::optional<VideoFormat> (*check)(const VideoHeader&)) {
    const auto info = ReadInfo(type);
    // An unset major type passes too, so a partly filled type is judged by its other fields.
    if (!info || (type.majortype != MEDIATYPE_Video && type.majortype != GUID_NULL))
        return std::nullopt;
    const BITMAPINFOHEADER& bitmap = info->bmiHeader;
    auto format =
        check({SubtypeToFormatCode(type.subtype), bitmap.biWidth, bitmap.biHeight, bitmap.biBitCount,
               bitmap.biSizeImage, RectOf(info->rcSource), RectOf(info->rcTarget), info->dwPictAspectRatioX,
               info->dwPictAspectRatioY, bitmap.biClrUsed});
    if (format)
        format->Colors = ReadPalette(type);
    return format;
}

BITMAPINFOHEADER BuildBitmapHeader(FormatCode format, Size size) {
    const FormatInfo& info = Describe(format);
    BITMAPINFOHEADER bitmap{};
    bitmap.biSize = sizeof bitmap;
    bitmap.biWidth = size.Width;
    bitmap.biHeight = size.Height;
    bitmap.biPlanes = info.Planes;
    bitmap.biBitCount = info.BitCount;
    bitmap.biCompression = IsYUVFormat(format)          ? StrToFourCC(info.Name)
                           : ColorMasks(format).empty() ? BI_RGB
                                                        : BI_BITFIELDS;
    // Computed from the positive height; BuildOutputType turns the sign afterwards, so the size is
    // not affected.
    bitmap.biSizeImage = FrameLayout{format, size.Width, size.Height}.ImageSize();
    bitmap.biClrUsed = format == FormatCode::RGB8 ? Palette().size() : 0;
    return bitmap;
}

}  // namespace

const GUID& SubtypeOf(FormatCode format) {
    return VideoSubtype(Describe(format).Name);
}

FormatCode SubtypeToFormatCode(REFGUID subtype) {
    // Compares the GUID of each known format with `subtype`, so a format added to AllFormats is
    // found without a change here.
    const auto found = std::ranges::find(AllFormats, subtype, SubtypeOf);
    return found != AllFormats.end() ? *found : FormatCode::None;
}

bool IsVideoInfo(REFGUID formatType) {
    return formatType == FORMAT_VideoInfo || formatType == FORMAT_VideoInfo2;
}

bool IsInterlaced(const AM_MEDIA_TYPE& type) {
    const auto info = ReadInfo(type);
    return info && (info->dwInterlaceFlags & AMINTERLACE_IsInterlaced);
}

std::optional<VideoFormat> ReadInputFormat(const AM_MEDIA_TYPE& type) {
    return ReadFormat(type, CheckInputFormat);
}

std::optional<VideoFormat> ReadOutputFormat(const AM_MEDIA_TYPE& type) {
    return ReadFormat(type, CheckOutputFormat);
}

MediaType BuildOutputType(const AM_MEDIA_TYPE& input, const PictureShape& shape, FormatCode format,
                          REFGUID formatType, bool topDown) {
    // Throws if the input has no readable video header, hence the demand that ReadInputFormat has
    // accepted it.
    VIDEOINFOHEADER2 info = ReadInfo(input).value();
    info.rcSource = info.rcTarget = {0, 0, shape.Extent.Width, shape.Extent.Height};
    info.dwPictAspectRatioX = shape.AspectX;
    info.dwPictAspectRatioY = shape.AspectY;
    BITMAPINFOHEADER bitmap = BuildBitmapHeader(format, shape.Extent);
    if (topDown && !IsYUVFormat(format))
        bitmap.biHeight = -bitmap.biHeight;

    MediaType type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = SubtypeOf(format);
    // Has to be set before the block is filled, since ColorTable computes its offset from it.
    type.formattype = formatType;
    type.bFixedSizeSamples = input.bFixedSizeSamples;
    type.lSampleSize = bitmap.biSizeImage;

    const auto masks = std::as_bytes(ColorMasks(format));
    const std::size_t infoSize = BitmapHeaderOffset(formatType);
    // Room for the masks or the palette comes right after the bitmap header: 12 bytes of masks for
    // RGB565, neither for YUV.
    const auto block =
        type.AllocateFormat(infoSize + sizeof bitmap + masks.size() + bitmap.biClrUsed * sizeof(RGBQUAD));
    // For the older format type this stops at the common fields, so the interlace and aspect
    // fields are left out.
    std::memcpy(block.data(), &info, infoSize);
    *GetBitmapInfoHeader(type) = bitmap;
    std::ranges::copy(masks, std::as_writable_bytes(ColorTable(type)).begin());
    if (format == FormatCode::RGB8)
        WritePalette(type, ReadPalette(input));
    return type;
}

void WritePalette(MediaType& type, const Palette& colors) {
    const auto table = ColorTable(type);
    // The table's size sets the count, so a short table gets just the first colours and an empty
    // one nothing.
    for (std::size_t index = 0; index < table.size() / sizeof(RGBQUAD); ++index) {
        const std::uint32_t entry = colors[index] & 0xFFFFFF;  // The reserved byte must be zero.
        std::memcpy(&table[index * sizeof entry], &entry, sizeof entry);
    }
}

}  // namespace framclip
