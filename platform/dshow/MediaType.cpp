/*
 * Copies, frees and compares AM_MEDIA_TYPE records, whose format block is CoTaskMem memory and
 * whose pUnk is a counted reference. MediaType builds its ownership on CopyMediaType and
 * FreeMediaType. Copying, comparing and the header lookup measure the block through FormatBlock,
 * so a null pointer counts as empty whatever cbFormat says.
 */
#include "platform/dshow/MediaType.h"

#include <dvdmedia.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace framclip {

HRESULT CopyMediaType(AM_MEDIA_TYPE& target, const AM_MEDIA_TYPE& source) {
    const auto block = FormatBlock(source);
    target = source;
    // The assignment made both records point at one block. With these cleared, a failed allocation
    // leaves a target that can be freed without touching the source's block.
    target.cbFormat = 0;
    target.pbFormat = nullptr;
    if (target.pUnk)
        target.pUnk->AddRef();
    if (block.empty())
        return S_OK;

    target.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(block.size()));
    if (!target.pbFormat)
        return E_OUTOFMEMORY;
    target.cbFormat = block.size();
    std::ranges::copy(block, target.pbFormat);
    return S_OK;
}

void FreeMediaType(AM_MEDIA_TYPE& type) {
    if (std::exchange(type.cbFormat, 0) != 0)
        CoTaskMemFree(type.pbFormat);
    type.pbFormat = nullptr;
    if (IUnknown* held = std::exchange(type.pUnk, nullptr))
        held->Release();
}

void DeleteMediaType(AM_MEDIA_TYPE* type) {
    if (type)
        FreeMediaType(*type);
    CoTaskMemFree(type);
}

// The delegated constructor has finished before the body throws, so the destructor still runs and
// releases the pUnk that the failed copy had taken.
MediaType::MediaType(const AM_MEDIA_TYPE& source) : MediaType() {
    if (FAILED(CopyMediaType(*this, source)))
        throw std::bad_alloc();
}

MediaType::MediaType(MediaType&& source) noexcept
    : AM_MEDIA_TYPE(std::exchange<AM_MEDIA_TYPE>(source, AM_MEDIA_TYPE{})) {}

// The copy is made in the parameter, so one that throws leaves this record as it was. The old
// content is freed with the parameter.
MediaType& MediaType::operator=(MediaType source) noexcept {
    std::swap<AM_MEDIA_TYPE>(*this, source);
    return *this;
}

std::span<std::uint8_t> MediaType::AllocateFormat(std::size_t size) {
    auto* const block = static_cast<BYTE*>(CoTaskMemAlloc(size));
    if (!block)
        throw std::bad_alloc();
    std::memset(block, 0, size);
    CoTaskMemFree(std::exchange(pbFormat, block));
    cbFormat = size;
    return FormatBlock(*this);
}

std::span<std::uint8_t> FormatBlock(const AM_MEDIA_TYPE& type) {
    return {type.pbFormat, type.pbFormat ? type.cbFormat : 0};
}

// The sample size, its flags and pUnk play no part.
bool SameMediaType(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b) {
    return a.majortype == b.majortype && a.subtype == b.subtype && a.formattype == b.formattype &&
           std::ranges::equal(FormatBlock(a), FormatBlock(b));
}

bool MatchesPartial(const AM_MEDIA_TYPE& type, const AM_MEDIA_TYPE& pattern) {
    const auto allows = [](REFGUID wanted, REFGUID given) { return wanted == GUID_NULL || wanted == given; };
    return allows(pattern.majortype, type.majortype) && allows(pattern.subtype, type.subtype) &&
           allows(pattern.formattype, type.formattype);
}

std::optional<MediaType> CarriedType(IMediaSample& sample) {
    AM_MEDIA_TYPE* carried = nullptr;
    if (sample.GetMediaType(&carried) != S_OK || !carried)
        return std::nullopt;
    // The caller of GetMediaType must free the record, and the handle does so even when the copy
    // throws.
    return MediaType(*MediaTypePtr(carried));
}

std::size_t BitmapHeaderOffset(REFGUID formatType) {
    if (formatType == FORMAT_VideoInfo || formatType == FORMAT_MPEGVideo)
        return offsetof(VIDEOINFOHEADER, bmiHeader);
    if (formatType == FORMAT_VideoInfo2 || formatType == FORMAT_MPEG2Video)
        return offsetof(VIDEOINFOHEADER2, bmiHeader);
    return 0;
}

// A FORMAT_VideoInfo block needs at least 48 + 40 = 88 bytes, a FORMAT_VideoInfo2 block 72 + 40 =
// 112.
BITMAPINFOHEADER* GetBitmapInfoHeader(const AM_MEDIA_TYPE& type) {
    const std::size_t offset = BitmapHeaderOffset(type.formattype);
    if (offset == 0 || FormatBlock(type).size() < offset + sizeof(BITMAPINFOHEADER))
        return nullptr;
    return reinterpret_cast<BITMAPINFOHEADER*>(type.pbFormat + offset);
}

}  // namespace framclip
