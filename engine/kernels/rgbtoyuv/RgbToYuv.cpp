/*
 * Scalar RGB to YUV through lookup tables, for blocks of two pixels by one or two rows.
 * RgbToYuvStep loads each pixel, writes its luma at once and gathers chroma by the chosen rule,
 * then stores one U and one V for the block. RgbToYuv runs it over the frame and repeats the last
 * column where an odd width would skew a running mean. Each fast kernel and its HQ twin differ
 * only in the rule.
 */
#include "engine/kernels/rgbtoyuv/RgbToYuv.h"

#include "engine/kernels/ColorTables.h"
#include "engine/kernels/YuvLayouts.h"

namespace framclip {
namespace {

enum ChromaRule {
    Last,         // Of the pixels that share a sample, the last in memory gives it.
    RunningMean,  // Each pixel meets the mean so far halfway, rounding down.
};

// One table entry per channel replaces a multiplication. The result is signed and lacks its
// offset, so the caller adds that.
inline int Sum(const ChannelWeights<ColorTable>& tables, Pixel32 pixel) {
    return tables.Blue[BlueOf(pixel)] + tables.Green[GreenOf(pixel)] + tables.Red[RedOf(pixel)];
}

// Columns is 2 for ordinary blocks and 1 for the leftover column of an odd width, where reading
// column 1 would leave the window.
template <class From, class To, ChromaRule Rule, int Columns>
void RgbToYuvStep(const SourceStrip& source, const TargetStrip& target, int x) {
    const auto& tables = RGB2YUVFloatTables;
    int u = 0, v = 0;
    const auto convert = [&](int row, int column) {
        const Pixel32 pixel = From::Load(source.Rows[row] + (x + column) * From::Bytes, source.Colors);
        // No clamp follows, so the table entries must keep the sum and its offset within a byte.
        LumaAt<To>(target, row, x + column) = Sum(tables.Y, pixel) + LumaOffset;
        // The first pixel of a block starts the mean; otherwise the initial 0 would count as a
        // pixel. Under Last every pixel overwrites the one before it, which leaves the right pixel
        // of the bottom row.
        const bool replaces = Rule == Last || row + column == 0;
        // Chroma values of 10, 20, 30 and 40 run 10, 15, 22, 31, while their plain mean is 25. The
        // order of the calls is thus part of the result.
        u = replaces ? Sum(tables.U, pixel) : (u + Sum(tables.U, pixel)) >> 1;
        v = replaces ? Sum(tables.V, pixel) : (v + Sum(tables.V, pixel)) >> 1;
    };
    ForEachRow<ChromaRows<To>>([&](int row) {
        convert(row, 0);
        if constexpr (Columns == 2)
            convert(row, 1);
    });
    // The offset is added after the averaging, so the shifts above work on signed values and round
    // towards minus infinity: -3 >> 1 is -2.
    UAt<To>(target, 0, x) = u + ChromaOffset;
    VAt<To>(target, 0, x) = v + ChromaOffset;
}

// Blocks are one row high for 4:2:2 targets and two for 4:2:0.
template <class From, class To, ChromaRule Rule>
void RgbToYuv(ConstFrameView source, FrameView target) {
    Blockwise<Plain, 2, ChromaRows<To>, RgbToYuvStep<From, To, Rule, 2>>(source, target);

    // The last column of an odd width is a block of two pixels, and a running mean can tell that from four.
    if constexpr (Rule == RunningMean && ChromaRows<To> == 2) {
        // Counting each pixel of that column twice would turn 10 above 30 into 10, 10, 20, 25
        // instead of 20. With a single chroma row the doubled pixel is its own mean, and Last
        // ignores the weights, so neither needs this pass. It runs second so that its chroma is
        // what remains.
        if (source.Width % 2 != 0) {
            // Width - 1 is even here, so the window starts on a chroma sample: a width of 5 gives
            // column 4 alone.
            const Rect column{source.Width - 1, 0, source.Width, source.Height};
            Blockwise<Plain, 1, 2, RgbToYuvStep<From, To, Rule, 1>>(source.Window(column),
                                                                    target.Window(column));
        }
    }
}

}  // namespace

const Kernel RGB8ToUYVY = RgbToYuv<Rgb8, Uyvy, Last>;
const Kernel RGB8ToUYVYHQ = RgbToYuv<Rgb8, Uyvy, RunningMean>;
const Kernel RGB8ToYUY2 = RgbToYuv<Rgb8, Yuy2, Last>;
const Kernel RGB8ToYUY2HQ = RgbToYuv<Rgb8, Yuy2, RunningMean>;
const Kernel RGB8ToYVYU = RgbToYuv<Rgb8, Yvyu, Last>;
const Kernel RGB8ToYVYUHQ = RgbToYuv<Rgb8, Yvyu, RunningMean>;
const Kernel RGB8ToPlanar = RgbToYuv<Rgb8, Planar, Last>;
const Kernel RGB8ToPlanarHQ = RgbToYuv<Rgb8, Planar, RunningMean>;
const Kernel RGB8ToNV12 = RgbToYuv<Rgb8, Nv12, Last>;
const Kernel RGB8ToNV12HQ = RgbToYuv<Rgb8, Nv12, RunningMean>;

// Shifting takes a full 5-bit field of 31 to 248, not 255, so white comes out a little darker than
// from 24-bit pixels.
const Kernel RGB555ToUYVY = RgbToYuv<Rgb555Shifted, Uyvy, Last>;
const Kernel RGB555ToUYVYHQ = RgbToYuv<Rgb555Shifted, Uyvy, RunningMean>;
const Kernel RGB555ToYUY2 = RgbToYuv<Rgb555Shifted, Yuy2, Last>;
const Kernel RGB555ToYUY2HQ = RgbToYuv<Rgb555Shifted, Yuy2, RunningMean>;
const Kernel RGB555ToYVYU = RgbToYuv<Rgb555Shifted, Yvyu, Last>;
const Kernel RGB555ToYVYUHQ = RgbToYuv<Rgb555Shifted, Yvyu, RunningMean>;
const Kernel RGB555ToPlanar = RgbToYuv<Rgb555Shifted, Planar, Last>;
const Kernel RGB555ToPlanarHQ = RgbToYuv<Rgb555Shifted, Planar, RunningMean>;
const Kernel RGB555ToNV12 = RgbToYuv<Rgb555Shifted, Nv12, Last>;
const Kernel RGB555ToNV12HQ = RgbToYuv<Rgb555Shifted, Nv12, RunningMean>;

const Kernel RGB565ToUYVY = RgbToYuv<Rgb565Shifted, Uyvy, Last>;
const Kernel RGB565ToUYVYHQ = RgbToYuv<Rgb565Shifted, Uyvy, RunningMean>;
const Kernel RGB565ToYUY2 = RgbToYuv<Rgb565Shifted, Yuy2, Last>;
const Kernel RGB565ToYUY2HQ = RgbToYuv<Rgb565Shifted, Yuy2, RunningMean>;
const Kernel RGB565ToYVYU = RgbToYuv<Rgb565Shifted, Yvyu, Last>;
const Kernel RGB565ToYVYUHQ = RgbToYuv<Rgb565Shifted, Yvyu, RunningMean>;
const Kernel RGB565ToPlanar = RgbToYuv<Rgb565Shifted, Planar, Last>;
const Kernel RGB565ToPlanarHQ = RgbToYuv<Rgb565Shifted, Planar, RunningMean>;
const Kernel RGB565ToNV12 = RgbToYuv<Rgb565Shifted, Nv12, Last>;
const Kernel RGB565ToNV12HQ = RgbToYuv<Rgb565Shifted, Nv12, RunningMean>;

const Kernel RGB24ToUYVY = RgbToYuv<Rgb24, Uyvy, Last>;
const Kernel RGB24ToUYVYHQ = RgbToYuv<Rgb24, Uyvy, RunningMean>;
const Kernel RGB24ToYUY2 = RgbToYuv<Rgb24, Yuy2, Last>;
const Kernel RGB24ToYUY2HQ = RgbToYuv<Rgb24, Yuy2, RunningMean>;
const Kernel RGB24ToYVYU = RgbToYuv<Rgb24, Yvyu, Last>;
const Kernel RGB24ToYVYUHQ = RgbToYuv<Rgb24, Yvyu, RunningMean>;
const Kernel RGB24ToPlanar = RgbToYuv<Rgb24, Planar, Last>;
const Kernel RGB24ToPlanarHQ = RgbToYuv<Rgb24, Planar, RunningMean>;
const Kernel RGB24ToNV12 = RgbToYuv<Rgb24, Nv12, Last>;
const Kernel RGB24ToNV12HQ = RgbToYuv<Rgb24, Nv12, RunningMean>;

const Kernel RGB32ToUYVY = RgbToYuv<Rgb32, Uyvy, Last>;
const Kernel RGB32ToUYVYHQ = RgbToYuv<Rgb32, Uyvy, RunningMean>;
const Kernel RGB32ToYUY2 = RgbToYuv<Rgb32, Yuy2, Last>;
const Kernel RGB32ToYUY2HQ = RgbToYuv<Rgb32, Yuy2, RunningMean>;
const Kernel RGB32ToYVYU = RgbToYuv<Rgb32, Yvyu, Last>;
const Kernel RGB32ToYVYUHQ = RgbToYuv<Rgb32, Yvyu, RunningMean>;
// The YV12 and I420 kernels are the same instantiations. Whatever order the U and V planes have
// must be settled in the target view before the call.
const Kernel RGB32ToYV12 = RgbToYuv<Rgb32, Planar, Last>;
const Kernel RGB32ToYV12HQ = RgbToYuv<Rgb32, Planar, RunningMean>;
const Kernel RGB32ToI420 = RgbToYuv<Rgb32, Planar, Last>;
const Kernel RGB32ToI420HQ = RgbToYuv<Rgb32, Planar, RunningMean>;
const Kernel RGB32ToNV12 = RgbToYuv<Rgb32, Nv12, Last>;
const Kernel RGB32ToNV12HQ = RgbToYuv<Rgb32, Nv12, RunningMean>;

}  // namespace framclip
