/*
 * Defines the plain members, which need no instruction set, by fitting the shared templates with
 * PlainPasses and each format's layout or conversions. RGB8 alone has its own last step here: its
 * rows are widened to 32 bits and filtered, and each result is then matched to the palette.
 */
#include "engine/resize/filtered/Resample.h"

#include "engine/palette/ColorQuantization.h"
#include "engine/resize/filtered/PlainPasses.h"
#include "engine/resize/filtered/ResampleFormats.h"

namespace framclip {
namespace {

void ResampleIndexed(const ResampleBand& band) {
    ResampleWidened<PlainPasses>(band, RGB8ToRGB32, [&](const FrameView& colors, const FrameView& indices) {
        for (int y = 0; y < colors.Height; ++y) {
            for (int x = 0; x < colors.Width; ++x) {
                const Pixel32 color = Rgb32::Load(colors.Pixels.Row(y) + x * Rgb32::Bytes);
                // The working format's fourth byte is not filtered and may hold anything, so it is
                // cleared before the search.
                indices.Pixels.Row(y)[x] = band.PaletteStore->NearestColorIndex(color & ~OpaqueAlpha);
            }
        }
    });
}

}  // namespace

const ResampleKernel ResampleRGB8 = ResampleIndexed;
const ResampleKernel ResampleRGB555 = Resample16<PlainPasses, RGB555ToRGB32HQ, RGB32ToRGB555>;
const ResampleKernel ResampleRGB565 = Resample16<PlainPasses, RGB565ToRGB32HQ, RGB32ToRGB565>;
const ResampleKernel ResampleRGB24 = ResamplePacked<PlainPasses, Bgr>;
const ResampleKernel ResampleRGB32 = ResampleOpaque<PlainPasses>;
// The same function as the entry above, since the passes clamp each result in any case.
const ResampleKernel ResampleRGB32Clamped = ResampleOpaque<PlainPasses>;
const ResampleKernel ResampleARGB32 = ResamplePacked<PlainPasses, Bgra>;
const ResampleKernel ResampleARGB32Clamped = ResamplePacked<PlainPasses, Bgra>;

const ResampleKernel ResampleUYVY = ResamplePacked<PlainPasses, ChromaFirst422>;
const ResampleKernel ResampleYUY2 = ResamplePacked<PlainPasses, LumaFirst422>;
const ResampleKernel ResampleYVYU = ResamplePacked<PlainPasses, LumaFirst422>;
const ResampleKernel ResamplePlanar = Resample420<PlainPasses, ChromaFold::Running>;
const ResampleKernel ResampleNV12 = Resample420<PlainPasses, ChromaFold::Running>;

}  // namespace framclip
