// Owning, copying and looking into AM_MEDIA_TYPE records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/dshow/Com.h"
#include "platform/os/Win32Handles.h"

namespace framclip {

// A deep copy over `target`, whose old content is neither read nor freed. When the format block cannot be
// allocated the copy has none, and the result is E_OUTOFMEMORY.
HRESULT CopyMediaType(AM_MEDIA_TYPE& target, const AM_MEDIA_TYPE& source);
void FreeMediaType(AM_MEDIA_TYPE& type);
// For a record that itself came from the COM allocator, or null.
void DeleteMediaType(AM_MEDIA_TYPE* type);
using MediaTypePtr = OwnedHandle<AM_MEDIA_TYPE*, DeleteMediaType>;

// A record that owns its format block and pUnk. Copying throws std::bad_alloc when memory runs out.
class MediaType : public AM_MEDIA_TYPE {
public:
    MediaType() : AM_MEDIA_TYPE{} {}
    MediaType(const AM_MEDIA_TYPE& source);
    MediaType(const MediaType& source) : MediaType(static_cast<const AM_MEDIA_TYPE&>(source)) {}
    MediaType(MediaType&& source) noexcept;
    MediaType& operator=(MediaType source) noexcept;
    ~MediaType() { FreeMediaType(*this); }

    // Replaces the format block with one of zeros.
    std::span<std::uint8_t> AllocateFormat(std::size_t size);
};

// Empty when the type has none.
std::span<std::uint8_t> FormatBlock(const AM_MEDIA_TYPE& type);

// Compares the three identifiers and the format blocks.
bool SameMediaType(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b);

// Whether `pattern` allows `type`; GUID_NULL in the pattern allows anything.
bool MatchesPartial(const AM_MEDIA_TYPE& type, const AM_MEDIA_TYPE& pattern);

// The type that a sample brings with it, if it does.
std::optional<MediaType> CarriedType(IMediaSample& sample);

// Where the bitmap header lies in the four format blocks that have one: 48, 72, or 0 for any other.
std::size_t BitmapHeaderOffset(REFGUID formatType);
// Null unless the block is one of those four and long enough to hold its header.
BITMAPINFOHEADER* GetBitmapInfoHeader(const AM_MEDIA_TYPE& type);

}  // namespace framclip
