/*
 * Converts YUV to RGB with lookup tables, in blocks two pixels wide and as many rows high as share
 * chroma. A step template, chosen by source layout and target format, does one block; Blockwise
 * makes a kernel of it, and the constants at the end name the instantiations.
 */
#include "engine/kernels/yuvtorgb/YuvToRgb.h"

#include "engine/kernels/ColorTables.h"
#include "engine/kernels/YuvLayouts.h"

namespace framclip {
namespace {

template <class From, class To>
void YuvToRgbStep(const SourceStrip& source, const TargetStrip& target, int x) {
    const auto& tables = YUV2RGBTables;
    // Row 0 stands for the whole block: its chroma serves all the rows, so these lookups are done
    // once.
    const int u = UAt<From>(source, 0, x);
    const int v = VAt<From>(source, 0, x);
    const int blue = tables.UToB[u];
    const int green = tables.UToG[u] + tables.VToG[v];
    const int red = tables.VToR[v];

    const auto convert = [&](int row, int column) {
        // Only luma changes from pixel to pixel. Its sum with a chroma term can leave the byte
        // range, so each channel is clamped before packing.
        const int y = tables.YScale[LumaAt<From>(source, row, column)];
        To::Store(
            target.Rows[row] + column * To::Bytes,
            MakePixel(ClampToByte(y + blue), ClampToByte(y + green), ClampToByte(y + red)) | OpaqueAlpha);
    };
    ForEachRow<ChromaRows<From>>([&](int row) {
        convert(row, x);
        convert(row, x + 1);
    });
}

template <class From, class To>
constexpr Kernel YuvToRgb = Blockwise<Plain, 2, ChromaRows<From>, YuvToRgbStep<From, To>>;

}  // namespace

const Kernel UYVYToRGB555 = YuvToRgb<Uyvy, Rgb555>;
const Kernel UYVYToRGB565 = YuvToRgb<Uyvy, Rgb565>;
const Kernel UYVYToRGB24 = YuvToRgb<Uyvy, Rgb24>;
const Kernel UYVYToRGB32 = YuvToRgb<Uyvy, Rgb32>;

const Kernel YUY2ToRGB555 = YuvToRgb<Yuy2, Rgb555>;
const Kernel YUY2ToRGB565 = YuvToRgb<Yuy2, Rgb565>;
const Kernel YUY2ToRGB24 = YuvToRgb<Yuy2, Rgb24>;
const Kernel YUY2ToRGB32 = YuvToRgb<Yuy2, Rgb32>;

const Kernel YVYUToRGB555 = YuvToRgb<Yvyu, Rgb555>;
const Kernel YVYUToRGB565 = YuvToRgb<Yvyu, Rgb565>;
const Kernel YVYUToRGB24 = YuvToRgb<Yvyu, Rgb24>;
const Kernel YVYUToRGB32 = YuvToRgb<Yvyu, Rgb32>;

const Kernel PlanarToRGB555 = YuvToRgb<Planar, Rgb555>;
const Kernel PlanarToRGB565 = YuvToRgb<Planar, Rgb565>;
const Kernel PlanarToRGB24 = YuvToRgb<Planar, Rgb24>;
const Kernel YV12ToRGB32 = YuvToRgb<Planar, Rgb32>;
// The same instantiation as YV12: the order of the two chroma planes makes no difference to the
// step chosen here.
const Kernel I420ToRGB32 = YuvToRgb<Planar, Rgb32>;

const Kernel NV12ToRGB555 = YuvToRgb<Nv12, Rgb555>;
const Kernel NV12ToRGB565 = YuvToRgb<Nv12, Rgb565>;
const Kernel NV12ToRGB24 = YuvToRgb<Nv12, Rgb24>;
const Kernel NV12ToRGB32 = YuvToRgb<Nv12, Rgb32>;

}  // namespace framclip
