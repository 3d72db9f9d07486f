// The effect that fills a bitmap with small copies of itself.
#include <algorithm>
#include <vector>

#include "engine/base/BitmapView.h"
#include "engine/imageops/effects/EffectKernels.h"
#include "engine/resize/stepped/SteppedKernels.h"
#include "engine/resize/system/Stretcher.h"

namespace framclip {
namespace {

// Bounds the count from above, so that no tile gets narrower or lower than this.
constexpr int LeastTileSide = 5;

void Shrink(const ConstFrameView& picture, TBitmap& tile, InstructionSets sets) {
    const SteppedKernel shrink = sets.Allows(Tier::MMX) ? FastBilinearRGB32MMX : FastBilinearRGB32;
    shrink({picture, ViewOf(tile)}, 0, tile.Height());
}

// False when there is no stretcher or it fails; PictureTiles then shrinks the whole picture to
// that shape instead.
bool StretchWithGDI(TBitmap& source, TBitmap& target) {
    ResizeSettings settings;
    settings.Method = ResizeMethod::GDI;
    const auto stretcher = CreateStretcher(settings, source, target);
    return stretcher && stretcher->Stretch();
}

void PictureTiles(const EffectCall& call) {
    const FrameView& picture = call.Pixels;
    // A 103x50 picture has room for 20 tiles across but only 10 down, so a request for 12 becomes
    // 10.
    const int count =
        std::min({call.Params[0], picture.Width / LeastTileSide, picture.Height / LeastTileSide});
    // A picture less than 5 pixels wide or high gives a count of 0 and must leave before the
    // divisions below.
    if (!call.Picture || call.Params[0] <= 1 || count < 1)
        return;
    const Size size{picture.Width / count, picture.Height / count};
    // The first columns and rows of tiles each take one of these pixels.
    const Size spare{picture.Width % count, picture.Height % count};

    // The tile; then stretched a pixel wider, a pixel higher, and both.
    std::vector<TBitmap> tiles;
    // All four shapes are finished before the first copy, because Shrink reads the same pixels
    // that CopyPixels overwrites.
    for (int shape = 0; shape < 4; ++shape) {
        TBitmap& tile = tiles.emplace_back(size.Width + shape % 2, size.Height + shape / 2);
        if (shape == 0 || !StretchWithGDI(tiles.front(), tile))
            Shrink(picture, tile, call.Sets);
    }

    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < count; ++column) {
            // The index has bit 0 for a wider tile and bit 1 for a higher one. With a count of 4,
            // a 103x50 picture has tiles of 25x12 and spares of 3 and 2: the columns are 26, 26,
            // 26 and 25 wide and start at 0, 26, 52 and 78.
            const FrameView tile = ViewOf(tiles[(column < spare.Width) + 2 * (row < spare.Height)]);
            const Rect place = Rect::At(column * size.Width + std::min(column, spare.Width),
                                        row * size.Height + std::min(row, spare.Height), tile.Extent());
            CopyPixels(tile, picture.Window(place));
        }
    }
}

}  // namespace

const EffectKernel EffectPictureTiles = PictureTiles;

}  // namespace framclip
