// Two walks of the block kernels against the code that they replaced, which is kept here as it was so that
// both are timed in one run: the row ends, whose pieces went through two tiles cleared whole, and the swaps
// between the packed 4:2:2 layouts, which went through the general repacking.
#include <algorithm>
#include <cstring>

#include "bench/Pictures.h"
#include "engine/kernels/repack/Repack.h"
#include "engine/kernels/repack/RepackVector.h"
#include "engine/kernels/simd/Sse2.h"
#include "engine/kernels/yuvtorgb/YuvToRgb.h"
#include "engine/kernels/yuvtorgb/YuvToRgbVector.h"

namespace framclip::bench {
namespace {

using enum FormatCode;

namespace before {

constexpr Size TileSize{MaxBlockWidth, 32};

struct Tile {
    Tile(const ConstFrameView& like, Size size)
        : View(FrameLayout{like.Format, size.Width, size.Height, true}.View(Bytes)) {
        View.Colors = like.Colors;
        std::memset(Bytes, ChromaOffset, sizeof Bytes);
    }

    std::uint8_t Bytes[4 * TileSize.Width * TileSize.Height];
    FrameView View;
};

void ThroughTiles(Kernel blocks, Size block, const ConstFrameView& source, const FrameView& target,
                  const Rect& part) {
    const Size size = part.Extent();
    const Tile from(source, AlignSize({size.Width + block.Width - 1, size.Height + block.Height - 1}, block));
    const Tile to(target, from.View.Extent());
    if (Is420(source.Format) && size.Height == 1 && part.Top > 0)
        CopyPixels(source.Window({part.Left, part.Top - 2, part.Right, part.Top}),
                   from.View.Window(Rect::Of({size.Width, 2})));
    CopyPixels(source.Window(part), from.View.Window(Rect::Of(size)));
    if (size.Width < from.View.Width && Describe(source.Format).Kind != Sampling::Packed422) {
        const int pixel = Describe(source.Format).BytesPerPixel;
        for (int y = 0; y < from.View.Height; ++y) {
            std::uint8_t* const last = from.View.Pixels.Row(y) + (size.Width - 1) * pixel;
            std::memcpy(last + pixel, last, pixel);
        }
    }
    blocks(from.View, to.View);
    CopyPixels(to.View.Window(Rect::Of(size)), target.Window(part));
}

// The frames are top-down.
template <Kernel Blocks, int Columns, int Rows>
void InBlocks(ConstFrameView source, FrameView target) {
    const Size whole = AlignSize(source.Extent(), {Columns, Rows});
    Blocks(source.Window(Rect::Of(whole)), target.Window(Rect::Of(whole)));
    for (const Rect rest : {Rect{whole.Width, 0, source.Width, whole.Height},
                            Rect{0, whole.Height, source.Width, source.Height}}) {
        for (int top = rest.Top; top < rest.Bottom; top += TileSize.Height) {
            for (int left = rest.Left; left < rest.Right; left += TileSize.Width)
                ThroughTiles(Blocks, {Columns, Rows}, source, target,
                             {left, top, std::min(left + TileSize.Width, rest.Right),
                              std::min(top + TileSize.Height, rest.Bottom)});
        }
    }
}

template <class From, class To>
constexpr Kernel YuvToRgb =
    InBlocks<YuvToRgbRuns<Sse2, From, To>::ConvertWholeBlocks, Sse2::Bytes, ChromaRows<From>>;

template <class From, class To>
constexpr Kernel Repack =
    InBlocks<WholeBlocks<Sse2, Sse2::Bytes, ChromaRows<From, To>, RepackStep<Sse2, From, To>>, Sse2::Bytes,
             ChromaRows<From, To>>;

// Through the general repacking, which splits luma from chroma and zips them again.
template <class From, class To>
constexpr Kernel Swap = Blockwise<Sse2, Sse2::Bytes, 1, RepackStep<Sse2, From, To>>;

}  // namespace before

std::string Title(FormatCode from, FormatCode to, Size size) {
    return Label(from, size) + " to " + std::string(Describe(to).Name);
}

// Both contestants of a row work on the same two frames, so that where these lie counts alike for both.
void Add(const std::string& what, Kernel now, Kernel then, FormatCode from, FormatCode to, Size size) {
    const auto source = Picture(from, size), target = Picture(to, size);
    const auto timed = [&](const std::string& name, Kernel kernel) -> Contestant {
        return {name, [=]() -> Work { return [=] { kernel(source->View(), target->View()); }; }};
    };
    Compare(Title(from, to, size) + ", SSE2, " + what, timed("now", now), timed("before", then), NoSlower);
}

void AddBlocks() {
    // 8 columns over a multiple of 16 go through a tile for every 32 rows.
    for (Size size : {Size{712, 576}, Size{72, 576}}) {
        Add("row ends", YV12ToRGB32SSE2, before::YuvToRgb<Planar, Rgb32>, YV12, RGB32, size);
        Add("row ends", YUY2ToPlanarSSE2, before::Repack<Yuy2, Planar>, YUY2, YV12, size);
        Add("row ends", PlanarToYUY2SSE2, before::Repack<Planar, Yuy2>, YV12, YUY2, size);
    }
    for (Size size : {PalDVD, Size{176, 144}}) {
        Add("swap", YUY2ToUYVYSSE2, before::Swap<Yuy2, Uyvy>, YUY2, UYVY, size);
        Add("swap", UYVYToYVYUSSE2, before::Swap<Uyvy, Yvyu>, UYVY, YVYU, size);
        Add("swap", YUY2ToYVYUSSE2, before::Swap<Yuy2, Yvyu>, YUY2, YVYU, size);
    }
}

const Section Blocks(10, AddBlocks);

}  // namespace
}  // namespace framclip::bench
