/*
 * Keeps the frame that a converter works on, with its layout, palette and permission to write. A
 * finished view enters through Bind; otherwise the setters gather properties, and SetActive checks
 * them and builds the view. The property setters here refuse to run while the binding is active,
 * so they cannot drift from the view in use.
 */
#include "engine/FrameBinding.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace framclip {

void FrameBinding::Bind(const FrameView& frame) {
    Rebind(frame, true);
    // The view's strides may differ from those that the layout would give.
    FFillsLayout = false;
    FPicture = nullptr;
    FActive = true;
}

void FrameBinding::Bind(const ConstFrameView& frame) {
    // FWritable stands guard in place of the const.
    const auto unlocked = [](BasicPlane<const std::uint8_t> plane) {
        return BasicPlane<std::uint8_t>{const_cast<std::uint8_t*>(plane.Data), plane.Stride};
    };
    Bind(FrameView{frame.Format, frame.Width, frame.Height, frame.TopDown, unlocked(frame.Pixels),
                   unlocked(frame.U), unlocked(frame.V), frame.Colors});
    // Has to come after the other Bind, which marks the frame writable.
    FWritable = false;
}

void FrameBinding::Rebind(const FrameView& frame, bool writable) {
    FImage = frame.Pixels.Data;
    FWritable = writable;
    FLayout = {frame.Format, frame.Width, frame.Height, frame.TopDown, FLayout.PaddedRows};
    FBitCount = Describe(frame.Format).BitCount;
    if (frame.Colors)
        FPalette = *frame.Colors;
    FFrame = frame;
    // The caller's palette need not outlive the call, and a later SetPalette reaches the bound
    // frame at once.
    FFrame.Colors = &FPalette;
}

void FrameBinding::SetImage(std::uint8_t* image) {
    RequireInactive("Image");
    FImage = image;
    FWritable = true;
}

void FrameBinding::SetImage(const std::uint8_t* image) {
    SetImage(const_cast<std::uint8_t*>(image));
    FWritable = false;
}

void FrameBinding::SetPicture(TBitmap* picture) {
    RequireInactive("Picture");
    FPicture = picture;
}

void FrameBinding::SetMediaSubType(FormatCode format) {
    RequireInactive("MediaSubType");
    FLayout.Format = format;
}

void FrameBinding::SetWidth(int width) {
    RequireInactive("Width");
    FLayout.Width = width;
}

void FrameBinding::SetHeight(int height) {
    RequireInactive("Height");
    // -480 becomes 480. The 64-bit step gives even the lowest int a magnitude.
    FLayout.Height = static_cast<int>(std::abs(std::int64_t{height}));
}

void FrameBinding::SetBitCount(int bits) {
    RequireInactive("BitCount");
    FBitCount = bits;
}

void FrameBinding::SetActive(bool active) {
    if (active) {
        // Checked before anything changes, so a failed activation leaves the binding as it was.
        // Activating an active binding builds the frame anew from the properties.
        if (!IsWorkableSize(FLayout.Width, FLayout.Height) || FBitCount != Describe(FLayout.Format).BitCount)
            throw std::invalid_argument("The properties describe no frame");
        FFrame = FLayout.View(FImage);
        FFrame.Colors = &FPalette;
        FFillsLayout = true;
    }
    FActive = active;
}

FrameView FrameBinding::WritableFrame() const {
    if (!FWritable)
        throw std::logic_error("The frame is read-only");
    return FFrame;
}

void FrameBinding::RequireInactive(const char* property) const {
    if (FActive)
        throw std::logic_error(std::string("Cannot set ") + property + " property when Active!");
}

}  // namespace framclip
