// How the filter is made, and what the filter mapper is told about it.
#include "filter/Framclipper.h"
#include "filter/IFramclipper.h"
#include "filter/VideoTypes.h"

namespace framclip {
namespace {

// Above every renderer's, so that the graph builder tries this filter first.
constexpr DWORD Merit = 0xFF800002;

REGPINTYPES Video(FormatCode format) {
    return {&MEDIATYPE_Video, &SubtypeOf(format)};
}

using enum FormatCode;

// GUID_NULL is the mapper's wildcard.
const REGPINTYPES PinTypes[] = {
    {&GUID_NULL, &GUID_NULL},
    Video(None),
    Video(ARGB32),
    Video(RGB32),
    Video(RGB24),
    Video(RGB565),
    Video(RGB555),
    Video(RGB8),
    Video(UYVY),
    Video(YUY2),
    Video(YVYU),
    Video(YV12),
    Video(NV12),
    Video(IYUV),
    Video(I420),
};

REGFILTERPINS Pin(const wchar_t* name, bool output) {
    return {const_cast<LPWSTR>(name), FALSE,   output, FALSE, FALSE, nullptr, nullptr,
            std::size(PinTypes),      PinTypes};
}

const REGFILTERPINS Pins[] = {Pin(L"Input", false), Pin(L"Output", true)};
const FilterRegistration Registration{&CLSID_LegacyAmFilterCategory, Merit, Pins};

TBCUnknown* CreateFromFactory(IUnknown* outer) {
    return new TFramclipper(outer);
}

}  // namespace

const FactoryTemplate FilterTemplate{FilterName, &CLSID_Framclipper, CreateFromFactory, &Registration};

}  // namespace framclip
