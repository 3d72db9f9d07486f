// The filtered resize of each format, as planes of byte samples.
#pragma once

#include "engine/kernels/depth/Depth.h"
#include "engine/resize/filtered/ResamplePlane.h"

namespace framclip {
namespace {

constexpr RowLayout Bgr{{{0, 3}, {1, 3}, {2, 3}}};
constexpr RowLayout Bgrx{{{0, 4}, {1, 4}, {2, 4}}};
constexpr RowLayout Bgra{{{0, 4}, {1, 4}, {2, 4}, {3, 4}}};
// Luma lies at bytes 0, 2, 4 and on, one chroma channel at 1, 5, 9 and the other at 3, 7, 11. A
// layout with fewer than four channels ends at the zero step of its first unfilled slot.
constexpr RowLayout LumaFirst422{{{0, 2}, {1, 4, true}, {3, 4, true}}};
constexpr RowLayout ChromaFirst422{{{1, 2}, {0, 4, true}, {2, 4, true}}};
constexpr RowLayout LumaPlane{{{0, 1}}};
constexpr RowLayout ChromaPlane{{{0, 1, true}}};
constexpr RowLayout ChromaPairs{{{0, 2, true}, {1, 2, true}}};

// Which pixels a 4:2:0 chroma sample comes from: all four (see PlaneJob), or the upper two.
enum class ChromaFold { Running, UpperPair };

template <class Passes, const RowLayout& Layout>
void ResamplePacked(const ResampleBand& band) {
    const VerticalPass rows{band.Source.Plane(0), 0, band.Vertical.Pixels};
    ResamplePlane<Passes>(Layout, {rows, nullptr, band.Target.Plane(0), band.FirstRow}, band);
    Passes::Finish();
}

template <class Passes>
void ResampleOpaque(const ResampleBand& band) {
    // The passes write whole rows, with any value in the fourth byte, so 255 has to go in
    // afterwards.
    ResamplePacked<Passes, Bgrx>(band);
    const auto target = band.Target.Plane(0);
    for (int y = 0; y < target.Rows; ++y) {
        for (int x = 3; x < target.RowBytes; x += Rgb32::Bytes)
            target.Row(y)[x] = 255;
    }
}

template <class Passes, ChromaFold Fold>
void Resample420(const ResampleBand& band) {
    ResamplePacked<Passes, LumaPlane>(band);
    for (int index = 1; index < band.Source.PlaneCount(); ++index) {
        const auto source = band.Source.Plane(index);
        const auto target = band.Target.Plane(index);
        if (source.Rows == 0) {  // A picture of one row has no colour.
            for (int y = 0; y < target.Rows; ++y)
                std::memset(target.Row(y), 128, target.RowBytes);
            continue;
        }
        // Both walk the same chroma rows, one for the even and one for the odd pixel row of each
        // pair. The band's first row is even, so halving it is exact: from pixel row 32 the chroma
        // starts at row 16.
        const VerticalPass upper{source, 0, band.Vertical.EvenChroma};
        const VerticalPass lower{source, 0, band.Vertical.OddChroma};
        ResamplePlane<Passes>(
            IsNV12(band.Source.Format) ? ChromaPairs : ChromaPlane,
            {upper, Fold == ChromaFold::Running ? &lower : nullptr, target, band.FirstRow / 2}, band);
    }
    // ResamplePacked finished after the luma, but the chroma planes have used the passes since.
    Passes::Finish();
}

// For formats without a byte for each channel. `widen` and `narrow` convert to and from the working format.
template <class Passes, class Narrow>
void ResampleWidened(const ResampleBand& band, Kernel widen, Narrow narrow) {
    const auto workingRows = [](std::uint8_t* data, int width, int rows) {
        return FrameView{FormatCode::RGB32, width, rows, false, {data, width * Rgb32::Bytes}, {}, {}};
    };
    // A band of 70 rows is done as 32, 32 and 6, so the working memory need not grow with the
    // band.
    for (int top = 0; top < band.Target.Height; top += WidenedRows) {
        const int rows = Least(WidenedRows, band.Target.Height - top);
        const SourceSpan span = SpanOf(band.Vertical.Pixels, band.FirstRow + top, rows);
        const FrameView source = workingRows(band.Scratch.WideSource, band.Source.Width, span.Count);
        const FrameView target = workingRows(band.Scratch.WideTarget, band.Target.Width, rows);

        widen(band.Source.Rows(span.First, span.Count), source);
        // The working memory begins at source row span.First, which the pass subtracts: with a
        // span from row 90, taps that start at row 93 read from working row 3.
        const VerticalPass pass{ConstFrameView(source).Plane(0), span.First, band.Vertical.Pixels};
        ResamplePlane<Passes>(Bgrx, {pass, nullptr, target.Plane(0), band.FirstRow + top}, band);
        narrow(target, band.Target.Rows(top, rows));
    }
    Passes::Finish();
}

// The kernels come by reference, so a constant whose value is not known at compile time can still
// be an argument.
template <class Passes, const Kernel& Widen, const Kernel& Narrow>
void Resample16(const ResampleBand& band) {
    ResampleWidened<Passes>(band, Widen, Narrow);
}

}  // namespace
}  // namespace framclip
