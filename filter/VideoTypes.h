// Between DirectShow's media types and the filter's own description of video.
#pragma once

#include <optional>

#include "filter/core/VideoFormat.h"
#include "platform/dshow/MediaType.h"

namespace framclip {

// GUID_NULL for None, and None for a subtype that is not one of the 13.
const GUID& SubtypeOf(FormatCode format);
FormatCode SubtypeToFormatCode(REFGUID subtype);

// The two format types that the pins accept.
bool IsVideoInfo(REFGUID formatType);
bool IsInterlaced(const AM_MEDIA_TYPE& type);

// Nothing for a type that the filter cannot work with, whatever the settings. Colours that an RGB8 type
// does not bring come from the halftone palette.
std::optional<VideoFormat> ReadInputFormat(const AM_MEDIA_TYPE& type);
std::optional<VideoFormat> ReadOutputFormat(const AM_MEDIA_TYPE& type);

// A type of this format and shape, with the timing of `input`, which ReadInputFormat has accepted. RGB is
// bottom-up unless `topDown`; YUV is always top-down.
MediaType BuildOutputType(const AM_MEDIA_TYPE& input, const PictureShape& shape, FormatCode format,
                          REFGUID formatType, bool topDown = false);

// Writes as many colours as the block of an RGB8 type has room for.
void WritePalette(MediaType& type, const Palette& colors);

}  // namespace framclip
