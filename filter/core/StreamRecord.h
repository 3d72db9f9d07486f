// What the filter keeps in a saved graph. The fields and their order are a file format and never change.
#pragma once

#include "filter/core/SavedMediaType.h"
#include "filter/core/Settings.h"

namespace framclip {

// They are only carried along: a loaded filter works out its own when it is connected.
struct SavedSizes {
    Size Picture;
    Size Output;  // The frame around the picture. Its height is negative for top-down RGB.
    Size CropSource;
    int CropOffsetX = 0;
    int CropOffsetY = 0;
    Size Cropped;

    bool operator==(const SavedSizes&) const = default;
};

struct FramclipperStreamRecord {
    std::u16string Version;
    FramclipperSettings Settings;  // Only some of the numeric ones travel.
    SavedSizes Sizes;
    SavedMediaType InputType;
    SavedMediaType OutputType;
    std::u16string InputOrder;
    std::u16string OutputOrder;
};

// Both stop at the first field that fails, and return why.
StreamResult SaveToStream(const FramclipperStreamRecord& record, ByteStream& stream);
// Reads over what `record` holds, which stays for every field that is not reached and for every setting
// whose saved value is out of range.
StreamResult LoadFromStream(FramclipperStreamRecord& record, ByteStream& stream);

}  // namespace framclip
