/*
 * Turns a media type into lines of the form path=value. MediaTypeToText writes the general fields,
 * then looks the format type up in a table whose entry knows the structure of the block. That
 * entry checks the size, copies the block and picks the AddBlock overload for it, and the bitmap
 * header follows. The Lines objects append to one shared string, so the order of the calls is the
 * order of the text.
 */
#include "propertypage/MediaTypeText.h"

#include <dvdmedia.h>

#include <concepts>
#include <cstring>

#include "platform/dshow/Com.h"
#include "platform/dshow/MediaType.h"
#include "platform/dshow/VideoSubtypes.h"

namespace framclip {
namespace {

// Writes the fields below one path.
class Lines {
public:
    // `path` must end with a point, because Add puts the name straight after it. The text is held
    // by reference and has to outlive this object and those made by Under.
    Lines(std::wstring& text, std::wstring path) : FText(text), FPath(std::move(path)) {}

    // From "AMMediaType.", Under(L"VideoInfo2") gives "AMMediaType.VideoInfo2.", and a field then
    // reads "AMMediaType.VideoInfo2.dwBitRate=0".
    Lines Under(const std::wstring& name) const { return {FText, FPath + name + L'.'}; }

    void Add(const wchar_t* name, const std::wstring& value) const {
        FText += FPath + name + L'=' + value + L"\r\n";
    }
    // Limited to integers, so that texts and rectangles go to their own overloads. Numbers come
    // out in decimal, flags and biCompression included.
    void Add(const wchar_t* name, std::integral auto number) const { Add(name, std::to_wstring(number)); }
    void Add(const wchar_t* name, const RECT& area) const {
        using std::to_wstring;
        Add(name, L'(' + to_wstring(area.left) + L',' + to_wstring(area.top) + L',' + to_wstring(area.right) +
                      L',' + to_wstring(area.bottom) + L')');
    }

private:
    std::wstring& FText;
    const std::wstring FPath;
};

// A template because VIDEOINFOHEADER and VIDEOINFOHEADER2 are unrelated types that share these
// field names.
void AddVideoFields(const Lines& lines, const auto& header) {
    lines.Add(L"rcSource", header.rcSource);
    lines.Add(L"rcTarget", header.rcTarget);
    lines.Add(L"dwBitRate", header.dwBitRate);
    lines.Add(L"dwBitErrorRate", header.dwBitErrorRate);
    lines.Add(L"AvgTimePerFrame", header.AvgTimePerFrame);
}

void AddVideo2Fields(const Lines& lines, const VIDEOINFOHEADER2& header) {
    AddVideoFields(lines, header);
    lines.Add(L"dwInterlaceFlags", header.dwInterlaceFlags);
    lines.Add(L"dwCopyProtectFlags", header.dwCopyProtectFlags);
    lines.Add(L"dwPictAspectRatioX", header.dwPictAspectRatioX);
    lines.Add(L"dwPictAspectRatioY", header.dwPictAspectRatioY);
    // dwControlFlags and dwReserved1 are a union in the header, so both lines show the same
    // number.
    lines.Add(L"ControlFlags.dwControlFlags", header.dwControlFlags);
    lines.Add(L"ControlFlags.dwReserved1", header.dwReserved1);
}

void AddBlock(const Lines& lines, const VIDEOINFOHEADER& block) {
    AddVideoFields(lines.Under(L"VideoInfo"), block);
}

void AddBlock(const Lines& lines, const VIDEOINFOHEADER2& block) {
    const Lines video = lines.Under(L"VideoInfo2");
    AddVideo2Fields(video, block);
    // Written here and not in AddVideo2Fields, so the header inside an MPEG-2 block is listed
    // without it.
    video.Add(L"dwReserved2", block.dwReserved2);
}

// The sequence header is represented by its length only; its bytes are not listed.
void AddBlock(const Lines& lines, const MPEG1VIDEOINFO& block) {
    const Lines mpeg = lines.Under(L"MPEG1VideoInfo");
    AddVideoFields(mpeg.Under(L"hdr"), block.hdr);
    mpeg.Add(L"dwStartTimeCode", block.dwStartTimeCode);
    mpeg.Add(L"cbSequenceHeader", block.cbSequenceHeader);
}

void AddBlock(const Lines& lines, const MPEG2VIDEOINFO& block) {
    const Lines mpeg = lines.Under(L"MPEG2VideoInfo");
    AddVideo2Fields(mpeg.Under(L"hdr"), block.hdr);
    mpeg.Add(L"dwStartTimeCode", block.dwStartTimeCode);
    mpeg.Add(L"cbSequenceHeader", block.cbSequenceHeader);
    mpeg.Add(L"dwProfile", block.dwProfile);
    mpeg.Add(L"dwLevel", block.dwLevel);
    mpeg.Add(L"dwFlags", block.dwFlags);
}

void AddBitmapHeader(const Lines& lines, const BITMAPINFOHEADER& header) {
    lines.Add(L"biSize", header.biSize);
    lines.Add(L"biWidth", header.biWidth);
    lines.Add(L"biHeight", header.biHeight);
    lines.Add(L"biPlanes", header.biPlanes);
    lines.Add(L"biBitCount", header.biBitCount);
    lines.Add(L"biCompression", header.biCompression);
    lines.Add(L"biSizeImage", header.biSizeImage);
    lines.Add(L"biXPelsPerMeter", header.biXPelsPerMeter);
    lines.Add(L"biYPelsPerMeter", header.biYPelsPerMeter);
    lines.Add(L"biClrUsed", header.biClrUsed);
    lines.Add(L"biClrImportant", header.biClrImportant);
}

// `Size` leaves out an MPEG block's sequence header, which may be empty.
template <class Block, std::size_t Size = sizeof(Block)>
void AddFormat(const Lines& lines, const AM_MEDIA_TYPE& type) {
    // A block that is too short adds nothing, while the general fields already written remain.
    if (FormatBlock(type).size() < Size)
        return;
    // Copying avoids reading the block through a pointer that may not be aligned for it. With a
    // smaller `Size`, the tail of the structure stays zero.
    Block block = {};
    std::memcpy(&block, type.pbFormat, Size);
    AddBlock(lines, block);
    // Placed beside the block's own path, not under it, so the bitmap lines look alike for the
    // four formats.
    AddBitmapHeader(lines.Under(L"BitmapInfoHeader"), *GetBitmapInfoHeader(type));
}

// One row ties a format GUID to its printed name and to the AddFormat instance for its structure.
struct FormatType {
    const GUID& Id;
    const wchar_t* Name;
    void (*Add)(const Lines& lines, const AM_MEDIA_TYPE& type);
};
// The MPEG structures end in a one-element array that stands for a sequence header of variable
// length. Measuring up to that array accepts a block with cbSequenceHeader 0, which sizeof would
// turn away.
constexpr FormatType FormatTypes[] = {
    {FORMAT_VideoInfo, L"FORMAT_VideoInfo", AddFormat<VIDEOINFOHEADER>},
    {FORMAT_VideoInfo2, L"FORMAT_VideoInfo2", AddFormat<VIDEOINFOHEADER2>},
    {FORMAT_MPEGVideo, L"FORMAT_MPEGVideo",
     AddFormat<MPEG1VIDEOINFO, offsetof(MPEG1VIDEOINFO, bSequenceHeader)>},
    {FORMAT_MPEG2Video, L"FORMAT_MPEG2Video",
     AddFormat<MPEG2VIDEOINFO, offsetof(MPEG2VIDEOINFO, dwSequenceHeader)>},
};

// The result points into the static table and stays valid; null means a format that is not listed.
const FormatType* FindFormatType(REFGUID id) {
    for (const FormatType& formatType : FormatTypes) {
        if (formatType.Id == id)
            return &formatType;
    }
    return nullptr;
}

std::wstring MajorTypeName(REFGUID id) {
    return id == MEDIATYPE_Video ? L"MEDIATYPE_Video" : RegistryForm(id);
}

std::wstring FormatTypeName(REFGUID id) {
    const FormatType* const formatType = FindFormatType(id);
    return formatType ? formatType->Name : RegistryForm(id);
}

// An empty name marks an unknown subtype, which is then shown as its GUID.
std::wstring SubtypeName(REFGUID id) {
    const std::string_view name = VideoSubtypeName(id);
    return name.empty() ? RegistryForm(id) : L"MEDIASUBTYPE_" + std::wstring(name.begin(), name.end());
}

const wchar_t* BoolText(BOOL value) {
    return value ? L"True" : L"False";
}

}  // namespace

std::wstring MediaTypeToText(const AM_MEDIA_TYPE& type) {
    std::wstring text;
    const Lines lines(text, L"AMMediaType.");
    lines.Add(L"majortype", MajorTypeName(type.majortype));
    lines.Add(L"formattype", FormatTypeName(type.formattype));
    lines.Add(L"subtype", SubtypeName(type.subtype));
    lines.Add(L"bFixedSizeSamples", BoolText(type.bFixedSizeSamples));
    lines.Add(L"bTemporalCompression", BoolText(type.bTemporalCompression));
    lines.Add(L"lSampleSize", type.lSampleSize);
    lines.Add(L"cbFormat", type.cbFormat);
    // For an unlisted format the text ends here, after seven lines.
    if (const FormatType* formatType = FindFormatType(type.formattype))
        formatType->Add(lines, type);
    return text;
}

}  // namespace framclip
