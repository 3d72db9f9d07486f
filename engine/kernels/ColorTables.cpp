#include "engine/kernels/ColorTables.h"

namespace framclip {
namespace {

// The share of a byte's range that studio luma and chroma span.
constexpr double LumaSpan = 219.0 / 255;
constexpr double ChromaSpan = 224.0 / 255;

// No product falls on a half, so the rule for ties does not matter.
constexpr void Tabulate(ColorTable& table, double factor, int offset = 0) {
    for (int i = 0; i < 256; ++i) {
        const double product = (i - offset) * factor;
        table[i] = static_cast<std::int32_t>(product + (product < 0 ? -0.5 : 0.5));
    }
}

constexpr ChannelWeights<ColorTable> Tabulated(ChannelWeights<double> weights, double span) {
    ChannelWeights<ColorTable> tables{};
    Tabulate(tables.Blue, weights.Blue * span);
    Tabulate(tables.Green, weights.Green * span);
    Tabulate(tables.Red, weights.Red * span);
    return tables;
}

}  // namespace

constexpr RgbToYuvMatrix<ColorTable> RGB2YUVFloatTables = {
    .Y = Tabulated({0.114, 0.587, 0.299}, LumaSpan),
    .U = Tabulated({0.5, -0.33126, -0.16874}, ChromaSpan),
    .V = Tabulated({-0.08131, -0.41869, 0.5}, ChromaSpan),
};

constexpr YuvToRgbMatrix<ColorTable> YUV2RGBTables = [] {
    YuvToRgbMatrix<ColorTable> tables{};
    Tabulate(tables.YScale, 1 / LumaSpan, LumaOffset);
    Tabulate(tables.VToR, 1.402 / ChromaSpan, ChromaOffset);
    Tabulate(tables.VToG, -0.71414 / ChromaSpan, ChromaOffset);
    Tabulate(tables.UToG, -0.34414 / ChromaSpan, ChromaOffset);
    Tabulate(tables.UToB, 1.772 / ChromaSpan, ChromaOffset);
    return tables;
}();

}  // namespace framclip
