/*
 * Turns a layout and a block of memory into views, and cuts, flips and copies pictures through
 * them. ViewOf works out the plane addresses; Rows, Window and InRowOrder then only change
 * pointers, strides and sizes. Their results point into the same memory, so they last no longer
 * than it does.
 */
#include "engine/base/Frame.h"

#include <cstring>
#include <utility>

namespace framclip {
namespace {

template <class Byte>
BasicPlane<Byte> Reversed(BasicPlane<Byte> plane, int rows) {
    // With no rows there is no last row to start from, as with the chroma of a view one row high.
    return rows > 0 ? BasicPlane<Byte>{plane.Row(rows - 1), -plane.Stride} : plane;
}

template <class Byte>
BasicFrameView<Byte> ViewOf(const FrameLayout& layout, Byte* image) {
    BasicFrameView<Byte> view;
    view.Format = layout.Format;
    view.Width = layout.ViewWidth();
    view.Height = layout.Height;
    view.TopDown = layout.TopDown;
    view.Pixels = {image, layout.Stride()};

    const std::size_t luma = layout.PlaneSize();
    if (IsNV12(layout.Format)) {
        view.U = view.V = {image + luma, layout.Stride()};
    } else if (IsPlanar420(layout.Format)) {
        view.U = {image + luma, layout.Stride() / 2};
        // A padded 8 × 4 frame has 32 luma bytes, so its chroma planes start at 32 and 40 with a
        // stride of 4.
        view.V = {image + luma + luma / 4, layout.Stride() / 2};
        if (layout.Format == FormatCode::YV12)
            std::swap(view.U, view.V);
    }
    return view;
}

}  // namespace

template <class Byte>
int BasicFrameView<Byte>::PlaneCount() const {
    return Describe(Format).Planes;
}

template <class Byte>
BasicPlaneArea<Byte> BasicFrameView<Byte>::Plane(int index) const {
    const FormatInfo& info = Describe(Format);
    // Rounded up for the last pixel of an odd width: 5 pixels make 3 pairs, which is 12 bytes in
    // YUY2, 6 in the chroma of NV12 and 3 in a planar one.
    const int pairs = (Width + 1) / 2;
    if (index == 0)
        return {Pixels, info.Kind == Sampling::Packed422 ? 4 * pairs : Width * info.BytesPerPixel, Height};
    return {index == 1 ? U : V, IsNV12(Format) ? 2 * pairs : pairs, Height / 2};
}

template <class Byte>
BasicFrameView<Byte> BasicFrameView<Byte>::Rows(int first, int count) const {
    BasicFrameView rows = *this;
    rows.Height = count;
    rows.Pixels.Data = Pixels.Row(first);
    // Packed formats have a null pointer and a stride of 0 here, so their chroma stays null.
    rows.U.Data = U.Row(first / 2);
    rows.V.Data = V.Row(first / 2);
    return rows;
}

template <class Byte>
BasicFrameView<Byte> BasicFrameView<Byte>::Window(const Rect& rect) const {
    // The rectangle counts from the top, Rows in the view's order. In a bottom-up view 100 high,
    // picture rows 10 to 30 start at row 70.
    BasicFrameView window = Rows(TopDown ? rect.Top : Height - rect.Bottom, rect.Height());
    window.Width = rect.Width();
    window.Pixels.Data += rect.Left * Describe(Format).BytesPerPixel;
    if (Is420(Format)) {
        // NV12 spends two bytes on two pixels, so an even pixel offset is also the byte offset; a
        // planar row spends one.
        const int chromaLeft = IsNV12(Format) ? rect.Left : rect.Left / 2;
        window.U.Data += chromaLeft;
        window.V.Data += chromaLeft;
    }
    return window;
}

template <class Byte>
BasicFrameView<Byte> BasicFrameView<Byte>::InRowOrder(bool topDown) const {
    if (topDown == TopDown)
        return *this;
    BasicFrameView reversed = *this;
    reversed.TopDown = topDown;
    reversed.Pixels = Reversed(Pixels, Height);
    reversed.U = Reversed(U, Height / 2);
    reversed.V = Reversed(V, Height / 2);
    return reversed;
}

template struct BasicFrameView<std::uint8_t>;
template struct BasicFrameView<const std::uint8_t>;

bool IsAligned(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address) % 16 == 0;
}

bool PlanesAligned(const ConstFrameView& frame) {
    // A null plane counts as aligned, so for packed formats Pixels alone decides.
    return IsAligned(frame.Pixels.Data) && IsAligned(frame.U.Data) && IsAligned(frame.V.Data);
}

void CopyPixels(const ConstFrameView& source, const FrameView& target) {
    for (int index = 0; index < source.PlaneCount(); ++index) {
        auto from = source.Plane(index);
        auto to = target.Plane(index);
        JoinRows(from, to);
        for (int y = 0; y < from.Rows; ++y)
            std::memcpy(to.Row(y), from.Row(y), from.RowBytes);
    }
}

void JoinRows(BasicPlaneArea<const std::uint8_t>& source, BasicPlaneArea<std::uint8_t>& target) {
    const std::ptrdiff_t row = source.RowBytes;
    // Joining needs rows without padding on both sides. Equal strides also make the order the
    // same, so one copy keeps each row in its place.
    if (source.Rows < 2 || source.Stride != target.Stride || (source.Stride != row && source.Stride != -row))
        return;
    // A reversed view's lowest address is that of its last row.
    if (source.Stride < 0) {
        source.Data = source.Row(source.Rows - 1);
        target.Data = target.Row(target.Rows - 1);
    }
    source.RowBytes = target.RowBytes = static_cast<int>(row * source.Rows);
    source.Stride = target.Stride = source.RowBytes;
    source.Rows = target.Rows = 1;
}

int FrameLayout::Stride() const {
    // Taken from the first plane, not from BitCount: the 12 bits of a 4:2:0 format include its
    // chroma.
    const int bits = 8 * Describe(Format).BytesPerPixel;
    return static_cast<int>(PaddedRows ? DIBStride(Width, bits) : BytesPerLine(Width, bits));
}

std::size_t FrameLayout::PlaneSize() const {
    return static_cast<std::size_t>(Stride()) * Height;
}

std::size_t FrameLayout::ImageSize() const {
    // Two quarter planes or one interleaved plane: the chroma takes half the luma's size in both.
    return Is420(Format) ? PlaneSize() + PlaneSize() / 2 : PlaneSize();
}

int FrameLayout::ViewWidth() const {
    // An unpadded YUY2 row of 5 pixels has 10 bytes, enough for two whole macropixels, so the view
    // is 4 wide.
    return PaddedRows ? Width : AlignDown(Width, ChromaCell(Format).Width);
}

FrameView FrameLayout::View(std::uint8_t* image) const {
    return ViewOf(*this, image);
}

ConstFrameView FrameLayout::View(const std::uint8_t* image) const {
    return ViewOf(*this, image);
}

}  // namespace framclip
