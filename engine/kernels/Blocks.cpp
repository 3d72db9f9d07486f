#include "engine/kernels/Blocks.h"

#include <algorithm>
#include <cstring>

#include "engine/kernels/ColorTables.h"

namespace framclip {
namespace {

constexpr Size TileSize{MaxBlockWidth, 32};

// Room for a few blocks in any format.
class Tile {
public:
    Tile(const ConstFrameView& like, Size size)
        : Layout{like.Format, size.Width, size.Height, true}, View(Layout.View(FBytes)) {
        View.Colors = like.Colors;
    }

    // Gives what a copy does not reach a value: a 4:2:0 picture of one row has no chroma at all, and so
    // comes out grey.
    void Clear() { std::memset(FBytes, ChromaOffset, Layout.ImageSize()); }

    FrameView Corner(Size size) const { return View.Window(Rect::Of(size)); }

    const FrameLayout Layout;
    FrameView View;

private:
    std::uint8_t FBytes[4 * TileSize.Width * TileSize.Height];
};

// Gives the last pixel a twin, so that at an odd width the pair's chroma is its own.
void RepeatColumn(const FrameView& frame, int column) {
    const int pixel = Describe(frame.Format).BytesPerPixel;
    for (int y = 0; y < frame.Height; ++y) {
        std::uint8_t* const last = frame.Pixels.Row(y) + column * pixel;
        std::memcpy(last + pixel, last, pixel);
    }
}

void ConvertThroughTiles(Kernel blocks, Size block, const ConstFrameView& source, const FrameView& target,
                         const Rect& part) {
    const Size size = part.Extent();
    const Size padded = AlignSize({size.Width + block.Width - 1, size.Height + block.Height - 1}, block);
    // The blocks write every byte of their target, so only the source needs clearing.
    Tile from(source, padded);
    const Tile to(target, padded);
    from.Clear();

    // The last row of an odd height keeps the chroma of the two rows before it.
    if (Is420(source.Format) && size.Height == 1 && part.Top > 0)
        CopyPixels(source.Window({part.Left, part.Top - 2, part.Right, part.Top}),
                   from.Corner({size.Width, 2}));
    CopyPixels(source.Window(part), from.Corner(size));
    if (size.Width < padded.Width && Describe(source.Format).Kind != Sampling::Packed422)
        RepeatColumn(from.View, size.Width - 1);

    blocks(from.View, to.View);
    CopyPixels(to.Corner(size), target.Window(part));
}

// The same rows, so that a window counts them from row 0.
template <class View>
View AsTopDown(View view) {
    view.TopDown = true;
    return view;
}

}  // namespace

void ConvertInBlocks(Kernel blocks, Size block, const ConstFrameView& source, const FrameView& target) {
    const ConstFrameView from = AsTopDown(source);
    const FrameView to = AsTopDown(target);
    const Size whole = AlignSize(from.Extent(), block);
    if (whole.Width > 0 && whole.Height > 0)
        blocks(from.Window(Rect::Of(whole)), to.Window(Rect::Of(whole)));

    const Rect rightEdge{whole.Width, 0, from.Width, whole.Height};
    const Rect lastRow{0, whole.Height, from.Width, from.Height};
    for (const Rect& rest : {rightEdge, lastRow}) {
        for (int top = rest.Top; top < rest.Bottom; top += TileSize.Height) {
            for (int left = rest.Left; left < rest.Right; left += TileSize.Width) {
                const Rect part{left, top, std::min(left + TileSize.Width, rest.Right),
                                std::min(top + TileSize.Height, rest.Bottom)};
                ConvertThroughTiles(blocks, block, from, to, part);
            }
        }
    }
}

}  // namespace framclip
