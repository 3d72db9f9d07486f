#pragma once

#include <cstdint>

#include "engine/base/Frame.h"
#include "platform/os/Bitmap.h"

namespace framclip {

// The frame that a converter works on. It is bound to a view in one step, or described property by
// property and then activated. The binding owns no pixels, and remembers whether it may write to them.
class FrameBinding {
public:
    FrameBinding() = default;
    FrameBinding(const FrameBinding&) = delete;
    FrameBinding& operator=(const FrameBinding&) = delete;

    // Leaves the binding active, and takes over the palette that the view names.
    void Bind(const FrameView& frame);
    void Bind(const ConstFrameView& frame);

    // These throw std::logic_error while the binding is active.
    void SetImage(std::uint8_t* image);
    void SetImage(const std::uint8_t* image);
    // The bitmap whose pixels `Image` is, if any: a crop cuts the bitmap itself.
    void SetPicture(TBitmap* picture);
    void SetMediaSubType(FormatCode format);
    void SetWidth(int width);
    // Only the magnitude counts; the row order is TopDown's.
    void SetHeight(int height);
    void SetBitCount(int bits);

    // These two take effect at the next activation.
    void SetTopDown(bool topDown) { FLayout.TopDown = topDown; }
    void SetPaddedRows(bool padded) { FLayout.PaddedRows = padded; }

    void SetClrUsed(int count) { FClrUsed = count; }
    void SetPalette(const Palette& entries) { FPalette = entries; }

    // Activation finds the planes. It throws std::invalid_argument when the size is not workable or the
    // bit count is not the format's.
    void SetActive(bool active);

    bool Active() const { return FActive; }
    // The properties as they were set. A view given to Bind may have other strides.
    const FrameLayout& Layout() const { return FLayout; }
    TBitmap* Picture() const { return FPicture; }
    int ClrUsed() const { return FClrUsed; }
    const Palette& GetPalette() const { return FPalette; }

    ConstFrameView Frame() const { return FFrame; }
    bool IsWritable() const { return FWritable; }
    // Throws std::logic_error when the frame was bound as constant.
    FrameView WritableFrame() const;

protected:
    // Whether the frame lies as Layout() says, and so owns one block of ImageSize() bytes.
    bool FillsLayout() const { return FFillsLayout; }
    // Binds another frame and keeps Active, Picture and PaddedRows as they are.
    void Rebind(const FrameView& frame, bool writable);

private:
    void RequireInactive(const char* property) const;

    std::uint8_t* FImage = nullptr;
    bool FWritable = false;
    TBitmap* FPicture = nullptr;
    FrameLayout FLayout;
    int FBitCount = 0;
    int FClrUsed = 0;
    Palette FPalette{};
    bool FActive = false;
    FrameView FFrame;
    bool FFillsLayout = false;
};

}  // namespace framclip
