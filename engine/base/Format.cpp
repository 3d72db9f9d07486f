/*
 * Answers questions about a format, mostly from one table indexed by the format's code. Only its
 * position ties a row to its code, so the rows must keep the order of FormatCode.
 */
#include "engine/base/Format.h"

namespace framclip {
namespace {

// clang-format off
constexpr FormatInfo Formats[] = {
    {"",       Sampling::Rgb,             0, 0, 0},
    {"RGB8",   Sampling::Rgb,             8, 1, 1},
    {"RGB555", Sampling::Rgb,            16, 2, 1},
    {"RGB565", Sampling::Rgb,            16, 2, 1},
    {"RGB24",  Sampling::Rgb,            24, 3, 1},
    {"RGB32",  Sampling::Rgb,            32, 4, 1},
    {"ARGB32", Sampling::Rgb,            32, 4, 1},
    {"UYVY",   Sampling::Packed422,      16, 2, 1},
    {"YUY2",   Sampling::Packed422,      16, 2, 1},
    {"YVYU",   Sampling::Packed422,      16, 2, 1},
    {"YV12",   Sampling::Planar420,      12, 1, 3},
    {"IYUV",   Sampling::Planar420,      12, 1, 3},
    {"I420",   Sampling::Planar420,      12, 1, 3},
    {"NV12",   Sampling::Interleaved420, 12, 1, 2},
};
// clang-format on

}  // namespace

const FormatInfo& Describe(FormatCode format) {
    const auto index = static_cast<std::size_t>(format);
    // An unknown code gets the row of None, whose kind is Rgb, so the predicates take it for
    // neither YUV nor 4:2:0.
    return Formats[index < std::size(Formats) ? index : 0];
}

bool IsYUVFormat(FormatCode format) {
    return Describe(format).Kind != Sampling::Rgb;
}

bool IsPlanar420(FormatCode format) {
    return Describe(format).Kind == Sampling::Planar420;
}

bool IsNV12(FormatCode format) {
    return format == FormatCode::NV12;
}

bool Is420(FormatCode format) {
    // Only the 4:2:0 rows have more than one plane: 3 when planar, 2 for NV12.
    return Describe(format).Planes > 1;
}

bool Is32Bit(FormatCode format) {
    return Describe(format).BitCount == 32;
}

Size ChromaCell(FormatCode format) {
    // YUY2 gives 2 × 1, NV12 gives 2 × 2.
    return {IsYUVFormat(format) ? 2 : 1, Is420(format) ? 2 : 1};
}

bool SameFormat(FormatCode a, FormatCode b) {
    // YV12 stays distinct, since its chroma planes lie in the other order.
    const auto canonical = [](FormatCode format) {
        return format == FormatCode::IYUV ? FormatCode::I420 : format;
    };
    return canonical(a) == canonical(b);
}

}  // namespace framclip
