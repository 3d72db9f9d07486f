// The 13 video formats and what there is to know about each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/base/Geometry.h"

namespace framclip {

// The numbers are stored in the registry and in saved graphs.
enum class FormatCode : std::uint8_t {
    None,
    RGB8,    // An index into a palette.
    RGB555,  // Little-endian words, blue in the lowest bits.
    RGB565,
    RGB24,  // Bytes B, G, R.
    RGB32,  // Bytes B, G, R and a fourth: the working format.
    ARGB32,
    UYVY,  // 4:2:2; the name spells the four bytes that two pixels share.
    YUY2,  // Y, U, Y, V.
    YVYU,
    YV12,  // 4:2:0; the planes Y, V, U.
    IYUV,  // The planes Y, U, V.
    I420,  // IYUV under another name.
    NV12,  // The Y plane, then one of U, V pairs.
};

inline constexpr std::array<FormatCode, 13> AllFormats = {
    FormatCode::RGB8,   FormatCode::RGB555, FormatCode::RGB565, FormatCode::RGB24, FormatCode::RGB32,
    FormatCode::ARGB32, FormatCode::UYVY,   FormatCode::YUY2,   FormatCode::YVYU,  FormatCode::YV12,
    FormatCode::IYUV,   FormatCode::I420,   FormatCode::NV12};

enum class Sampling : std::uint8_t { Rgb, Packed422, Planar420, Interleaved420 };

struct FormatInfo {
    std::string_view Name;  // For a YUV format also its FOURCC.
    Sampling Kind;
    int BitCount;       // Bits per pixel over all planes.
    int BytesPerPixel;  // In the first plane.
    int Planes;
};

// A code outside the 13 is described like None: no bits and no planes.
const FormatInfo& Describe(FormatCode format);

bool IsYUVFormat(FormatCode format);
bool IsPlanar420(FormatCode format);
bool IsNV12(FormatCode format);
// Planar or NV12: two rows share their chroma.
bool Is420(FormatCode format);
bool Is32Bit(FormatCode format);
// The block of pixels that shares one chroma sample: 1 × 1, 2 × 1 or 2 × 2.
Size ChromaCell(FormatCode format);
// Whether the bytes of a frame in one format are also that picture in the other.
bool SameFormat(FormatCode a, FormatCode b);

// Entries are RGBQUADs: bytes B, G, R and a fourth.
using Palette = std::array<std::uint32_t, 256>;

}  // namespace framclip
