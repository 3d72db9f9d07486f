#include "platform/dshow/VideoSubtypes.h"

#include <algorithm>

namespace framclip {
namespace {

// The system's import library has all the subtypes but this one.
constexpr GUID SubtypeI420 = {
    StrToFourCC("I420"), 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct Subtype {
    std::string_view Name;
    const GUID* Id;
};

constexpr Subtype Subtypes[] = {
    {"RGB8", &MEDIASUBTYPE_RGB8},   {"RGB555", &MEDIASUBTYPE_RGB555}, {"RGB565", &MEDIASUBTYPE_RGB565},
    {"RGB24", &MEDIASUBTYPE_RGB24}, {"RGB32", &MEDIASUBTYPE_RGB32},   {"ARGB32", &MEDIASUBTYPE_ARGB32},
    {"UYVY", &MEDIASUBTYPE_UYVY},   {"YUY2", &MEDIASUBTYPE_YUY2},     {"YVYU", &MEDIASUBTYPE_YVYU},
    {"YV12", &MEDIASUBTYPE_YV12},   {"IYUV", &MEDIASUBTYPE_IYUV},     {"I420", &SubtypeI420},
    {"NV12", &MEDIASUBTYPE_NV12},
};

}  // namespace

const GUID& VideoSubtype(std::string_view name) {
    const Subtype* const found = std::ranges::find(Subtypes, name, &Subtype::Name);
    return found != std::end(Subtypes) ? *found->Id : GUID_NULL;
}

std::string_view VideoSubtypeName(REFGUID subtype) {
    const Subtype* const found = std::ranges::find(Subtypes, subtype, [](Subtype row) { return *row.Id; });
    return found != std::end(Subtypes) ? found->Name : std::string_view();
}

}  // namespace framclip
