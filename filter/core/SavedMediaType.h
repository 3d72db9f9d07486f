// A media type within the saved record.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "filter/core/IStreamWriter.h"

namespace framclip {

struct SavedMediaType {
    Guid MajorType;
    Guid FormatType;
    Guid Subtype;
    bool FixedSizeSamples = false;
    bool TemporalCompression = false;
    std::uint32_t SampleSize = 0;
    std::vector<std::uint8_t> Format;

    bool operator==(const SavedMediaType&) const = default;
};

// Of the format block only the fixed fields of the four video formats travel. The rest, a palette for
// one, comes back as zeros.
void WriteMediaType(TIStreamWriter& writer, const SavedMediaType& type);
// What was read before a failure is in the result.
SavedMediaType ReadMediaType(TIStreamWriter& reader);

// Gives the bitmap header this size, and the samples the length that goes with it. Does nothing without a
// header, or for a size that no frame can have.
void SetFrameSize(SavedMediaType& type, Size size);

}  // namespace framclip
