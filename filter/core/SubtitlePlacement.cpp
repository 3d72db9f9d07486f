#include "filter/core/SubtitlePlacement.h"

#include <algorithm>

#include "engine/base/ExtendedPrecision.h"
#include "filter/core/Rounding.h"

namespace framclip {
namespace {

// Extended precision holds every product exactly, and each formula divides last, so a tie is seen as one.

bool LosesColumns(const CropGeometry& geometry) {
    return geometry.Source.Extent.Width > geometry.Cropped.Width;
}

std::optional<int> VerticalPosition(const CropGeometry& geometry, int usual) {
    const int height = geometry.Source.Extent.Height;
    if (height <= geometry.Cropped.Height)
        return std::nullopt;
    // Text in the lower half rises with the bottom edge.
    if (usual > 50)
        return Round(Extended(geometry.Cut.Top + geometry.Cropped.Height) * std::min(usual, 90) / height);
    // Text in the upper half sinks by the first whole percentage that exceeds the cut: adding 1 to `usual`
    // until k × height > 100 × top stops at k = 100 × top / height + 1 (whole division), or at 101.
    return std::min(usual + 100 * geometry.Cut.Top / height + 1, 101);
}

// `border` is the margin that the subtitles keep, which the two sides share as they share the cut.
std::optional<int> HorizontalPosition(const CropGeometry& geometry, int usual, int border) {
    if (!LosesColumns(geometry))
        return std::nullopt;
    const Extended left = geometry.Cut.Left, right = geometry.Cut.Right;
    if (left == right)
        return usual;
    const Extended leftBorder = std::ceil(left * border / (left + right));
    const Extended rightBorder = std::ceil(right * border / (left + right));
    const Extended dividend =
        left + right + (left < right ? leftBorder : -leftBorder) + geometry.Cropped.Width;
    const Extended divisor = right - left + rightBorder + geometry.Source.Extent.Width;
    return divisor != 0 ? Round(usual * dividend / divisor) : std::nullopt;
}

std::optional<int> ScaledFontSize(const CropGeometry& geometry, const FramclipperSettings& settings) {
    if (!LosesColumns(geometry))
        return std::nullopt;
    return Round(Extended(geometry.Cropped.Width) * settings.Subtitles.FontSizeA *
                 settings.SubtitleMultiplyer / geometry.Source.Extent.Width);
}

}  // namespace

std::vector<FFDShowPut> PlaceFFDShowSubtitles(const CropGeometry& geometry,
                                              const FramclipperSettings& settings) {
    const ExtendedPrecisionScope precision;
    std::vector<FFDShowPut> puts;
    const auto put = [&](FFDShowParameter parameter, std::optional<int> value) {
        if (value)
            puts.push_back({parameter, *value});
    };
    using enum FFDShowParameter;
    put(Border, settings.SubtitleBorder);
    put(PositionY, VerticalPosition(geometry, settings.Subtitles.SubPosY));
    put(PositionX, HorizontalPosition(geometry, settings.Subtitles.SubPosX, settings.SubtitleBorder));
    put(FontSize, ScaledFontSize(geometry, settings));
    return puts;
}

VobSubPlacement PlaceVobSubSubtitles(const CropGeometry& geometry, const FramclipperSettings& settings) {
    const ExtendedPrecisionScope precision;
    return {HorizontalPosition(geometry, settings.Subtitles.XPerc, 0),
            VerticalPosition(geometry, settings.Subtitles.YPerc)};
}

}  // namespace framclip
