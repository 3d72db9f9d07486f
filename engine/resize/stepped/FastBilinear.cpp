/*
 * Builds the plain FastBilinear kernels by joining BilinearWalk with a row writer for the format.
 * The writers defined here take one tap per pixel from the walk and let it blend the two source
 * rows, LumaRow for single bytes and ColorRow for each channel of a colour. The walk is passed by
 * value, so advancing it in one row leaves the caller's copy as it was.
 */
#include "engine/palette/ColorQuantization.h"
#include "engine/resize/stepped/SteppedRows.h"

namespace framclip {
namespace {

struct LumaRow {
    static void Write(const SteppedJob&, SourceRows rows, std::uint8_t* to, int width, BilinearWalk walk) {
        for (int x = 0; x < width; ++x)
            to[x] = walk.Next().Of(rows, ByteOfGroup<1>{});
    }
};

// 16-bit fields are widened with zeros, so that narrowing the blend gives the blend of the fields.
template <class Format>
struct ColorRow {
    static void Write(const SteppedJob& job, SourceRows rows, std::uint8_t* to, int width,
                      BilinearWalk walk) {
        constexpr int Channels = Format::Bytes == 4 ? 4 : 3;
        const Palette* const colors = job.Source.Colors;
        for (int x = 0; x < width; ++x) {
            // Next moves the walk on, so it is called once per pixel and its tap is shared by the
            // channels.
            const BlendingTap tap = walk.Next();
            Pixel32 blend = 0;
#pragma GCC unroll 4
            for (int shift = 0; shift < 8 * Channels; shift += 8) {
                // Loads the whole pixel and cuts out one byte. An RGB8 pixel goes through the
                // palette here, so colours are blended rather than indices.
                const auto channel = [&](const std::uint8_t* row, int column) {
                    return Format::Load(row + column * Format::Bytes, colors) >> shift & 0xFF;
                };
                blend |= tap.Of(rows, channel) << shift;
            }
            // The blend need not be a palette colour, so it is mapped back to an index. Only this
            // branch uses the store, which may be null for other formats.
            if constexpr (std::is_same_v<Format, Rgb8>)
                to[x] = job.Store->NearestColorIndex(blend);
            else
                Format::Store(to + x * Format::Bytes, blend);
        }
    }
};

}  // namespace

const SteppedKernel FastBilinearRGB8 = WalkRows<BilinearWalk, ColorRow<Rgb8>>;
const SteppedKernel FastBilinearRGB555 = WalkRows<BilinearWalk, ColorRow<Rgb555Shifted>>;
const SteppedKernel FastBilinearRGB565 = WalkRows<BilinearWalk, ColorRow<Rgb565Shifted>>;
const SteppedKernel FastBilinearRGB24 = WalkRows<BilinearWalk, ColorRow<Rgb24>>;
const SteppedKernel FastBilinearRGB32 = WalkRows<BilinearWalk, ColorRow<Rgb32>>;
const SteppedKernel FastBilinearUYVY = WalkRows<BilinearWalk, MacropixelRow<Uyvy>>;
const SteppedKernel FastBilinearYUY2 = WalkRows<BilinearWalk, MacropixelRow<Yuy2>>;
const SteppedKernel FastBilinearYVYU = WalkRows<BilinearWalk, MacropixelRow<Yvyu>>;
const SteppedKernel FastBilinearPlanar = Walk420<BilinearWalk, LumaRow, 1>;
const SteppedKernel FastBilinearNV12 = Walk420<BilinearWalk, LumaRow, 2>;

}  // namespace framclip
