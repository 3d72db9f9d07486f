// The filtered resize of each format, as planes of byte samples.
#pragma once

#include <type_traits>

#include "engine/palette/ColorQuantization.h"
#include "engine/resize/filtered/ResamplePlane.h"

namespace framclip {
namespace {

constexpr RowLayout Bgr{{{0, 3}, {1, 3}, {2, 3}}};
constexpr RowLayout Bgrx{{{0, 4}, {1, 4}, {2, 4}}};
constexpr RowLayout Bgra{{{0, 4}, {1, 4}, {2, 4}, {3, 4}}};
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
        const VerticalPass upper{source, 0, band.Vertical.EvenChroma};
        const VerticalPass lower{source, 0, band.Vertical.OddChroma};
        ResamplePlane<Passes>(
            IsNV12(band.Source.Format) ? ChromaPairs : ChromaPlane,
            {upper, Fold == ChromaFold::Running ? &lower : nullptr, target, band.FirstRow / 2}, band);
    }
    Passes::Finish();
}

template <class Format>
void WidenRow(const std::uint8_t* from, std::uint8_t* to, int width, const TOctreePalette* store) {
    for (int x = 0; x < width; ++x, from += Format::Bytes, to += Rgb32::Bytes) {
        if constexpr (std::is_same_v<Format, Rgb8>)
            Rgb32::Store(to, Format::Load(from, &store->GetPalette()));
        else
            Rgb32::Store(to, Format::Load(from));
    }
}

template <class Format>
void NarrowRow(const std::uint8_t* from, std::uint8_t* to, int width, const TOctreePalette* store) {
    for (int x = 0; x < width; ++x, from += Rgb32::Bytes, to += Format::Bytes) {
        if constexpr (std::is_same_v<Format, Rgb8>)
            *to = store->NearestColorIndex(Rgb32::Load(from) & ~OpaqueAlpha);
        else
            Format::Store(to, Rgb32::Load(from));
    }
}

// For RGB8, RGB555 and RGB565.
template <class Passes, class Format>
void ResampleWidened(const ResampleBand& band) {
    const int sourceBytes = band.Source.Width * Rgb32::Bytes;
    const int targetBytes = band.Target.Width * Rgb32::Bytes;
    const BasicPlane<std::uint8_t> source{band.Scratch.WideSource, sourceBytes};
    const BasicPlane<std::uint8_t> target{band.Scratch.WideTarget, targetBytes};
    for (int top = 0; top < band.Target.Height; top += WidenedRows) {
        const int rows = Least(WidenedRows, band.Target.Height - top);
        const SourceSpan span = SpanOf(band.Vertical.Pixels, band.FirstRow + top, rows);
        for (int y = 0; y < span.Count; ++y) {
            WidenRow<Format>(band.Source.Pixels.Row(span.First + y), source.Row(y), band.Source.Width,
                             band.PaletteStore);
        }
        const VerticalPass pass{
            {{source.Data, source.Stride}, sourceBytes, span.Count}, span.First, band.Vertical.Pixels};
        ResamplePlane<Passes>(Bgrx, {pass, nullptr, {target, targetBytes, rows}, band.FirstRow + top}, band);
        for (int y = 0; y < rows; ++y)
            NarrowRow<Format>(target.Row(y), band.Target.Pixels.Row(top + y), band.Target.Width,
                              band.PaletteStore);
    }
    Passes::Finish();
}

}  // namespace
}  // namespace framclip
