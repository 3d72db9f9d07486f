// The frame model. A FrameLayout says where the planes of a frame lie in one block of memory; a view
// points at pixels. Views have real strides, so cutting and flipping a picture moves no byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/base/Format.h"
#include "engine/base/Geometry.h"

namespace framclip {

template <class Byte>
struct BasicPlane {
    Byte* Data = nullptr;
    std::ptrdiff_t Stride = 0;  // From one row to the next; negative in a reversed view.

    [[gnu::always_inline]] Byte* Row(int y) const { return Data + y * Stride; }
};

// The pixel bytes of one plane, without the padding between its rows.
template <class Byte>
struct BasicPlaneArea : BasicPlane<Byte> {
    int RowBytes = 0;
    int Rows = 0;
};

// What a view lets its holder touch, for sizes that the chroma does not divide:
//  - At an odd width, the last pixel has a whole chroma sample (in 4:2:2, a whole macropixel) to itself.
//  - At an odd height, 4:2:0 has Height / 2 chroma rows: the last luma row has none of its own.
template <class Byte>
struct BasicFrameView {
    FormatCode Format = FormatCode::None;
    int Width = 0;
    int Height = 0;
    bool TopDown = false;     // Whether row 0 is the top of the picture.
    BasicPlane<Byte> Pixels;  // The only plane, or the luma plane.
    BasicPlane<Byte> U;       // For NV12 both are the interleaved plane; packed formats have neither.
    BasicPlane<Byte> V;
    const Palette* Colors = nullptr;  // What the indices of an RGB8 source mean.

    Size Extent() const { return {Width, Height}; }

    // Planes are numbered Pixels, U, V; NV12 has two.
    int PlaneCount() const;
    BasicPlaneArea<Byte> Plane(int index) const;

    // Rows in the view's own order. For 4:2:0 `first` is even.
    BasicFrameView Rows(int first, int count) const;
    // A part of the picture. For YUV its left edge is even; for 4:2:0 its top edge too.
    BasicFrameView Window(const Rect& rect) const;
    // The same picture with its rows numbered from the top, or from the bottom.
    BasicFrameView InRowOrder(bool topDown) const;

    [[gnu::always_inline]] operator BasicFrameView<const Byte>() const requires(!std::is_const_v<Byte>) {
        return {Format,
                Width,
                Height,
                TopDown,
                {Pixels.Data, Pixels.Stride},
                {U.Data, U.Stride},
                {V.Data, V.Stride},
                Colors};
    }
};

using FrameView = BasicFrameView<std::uint8_t>;
using ConstFrameView = BasicFrameView<const std::uint8_t>;
extern template struct BasicFrameView<std::uint8_t>;
extern template struct BasicFrameView<const std::uint8_t>;

// Whether an address is a multiple of 16.
bool IsAligned(const void* address);
// Whether every plane starts at such an address.
bool PlanesAligned(const ConstFrameView& frame);

// Copies row i of every plane to row i. The views have one size and layout, and do not overlap.
void CopyPixels(const ConstFrameView& source, const FrameView& target);

// Makes each of two planes of one size a single row where the rows of both follow one another without a
// gap, in the same order, so that a copy row for row takes one step for the plane.
void JoinRows(BasicPlaneArea<const std::uint8_t>& source, BasicPlaneArea<std::uint8_t>& target);

// The size is a workable one (IsWorkableSize), or has no pixels.
struct FrameLayout {
    FormatCode Format = FormatCode::None;
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    bool PaddedRows = true;  // Rows of the first plane are padded to 4 bytes.

    Size Extent() const { return {Width, Height}; }
    int Stride() const;
    std::size_t PlaneSize() const;
    std::size_t ImageSize() const;

    // Unpadded YUV rows of an odd width have no room for the chroma of their last pixel, so a view leaves
    // that column out.
    int ViewWidth() const;
    // `image` holds ImageSize() bytes.
    FrameView View(std::uint8_t* image) const;
    ConstFrameView View(const std::uint8_t* image) const;

    bool operator==(const FrameLayout&) const = default;
};

}  // namespace framclip
