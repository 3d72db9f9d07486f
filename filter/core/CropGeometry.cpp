/*
 * Works out the sizes a picture passes through: corrected for its aspect ratio, cropped, fitted to
 * the monitor and aligned for output. ComputeGeometry runs these steps in order, each on the
 * result of the one before, and gives nothing when a size on the way cannot be delivered. The
 * functions read the settings and touch no shared state. Lengths are computed in extended
 * precision and rounded to whole pixels at each step, so the order of the arithmetic matters to
 * the result.
 */
#include "filter/core/CropGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/ExtendedPrecision.h"
#include "filter/core/Rounding.h"

namespace framclip {
namespace {

// A length beyond every int is as unworkable as the largest.
int RoundLength(Extended length) {
    return Round(length).value_or(std::numeric_limits<int>::max());
}

// Rounds to a double even where x87 code would keep more digits.
Extended AsDouble(Extended value) {
    // The volatile store forces the value into 64 bits, which a plain cast may not do in x87 code.
    const volatile double stored = static_cast<double>(value);
    return stored;
}

bool FitsWithin(Size inner, Size outer) {
    return Rect::Of(inner).LiesWithin(outer);
}

bool IsDeliverable(Size size) {
    return FitsWithin(OutputBlock, size) && IsWorkableSize(size.Width, size.Height);
}

bool HasAspect(const PictureShape& picture) {
    return picture.AspectX != 0 && picture.AspectY != 0;
}

Size VideoAlignment(const FramclipperSettings& settings) {
    return {settings.VideoAlignX, settings.VideoAlignY};
}

// The first side's share of `total`.
int ShareOf(int total, Extended first, Extended second) {
    // Weights without a positive sum would divide by zero or turn the share around, so the cut is
    // halved instead.
    if (first + second <= 0)
        first = second = 1;
    // With a total of 100 and weights of 1 and 3, the first side gets 25.
    return RoundLength(total / (first + second) * first);
}

// What is left of a side that shrinks by `factor`; nothing when the change is within the tolerance.
std::optional<int> Shrunk(int side, Extended factor, int tolerancePercent) {
    // A side of 576 with a factor of 0.75 keeps 432 and loses 25 percent: a tolerance of 25 leaves
    // it whole, one of 24 lets it be cut.
    const int kept = RoundLength(factor * side);
    if (RoundLength(Extended(side - kept) / side * 100) <= tolerancePercent)
        return std::nullopt;
    return kept;
}

Crop CropToRatio(Size picture, Extended target, const FramclipperSettings& settings) {
    const Extended ratio = Extended(picture.Width) / picture.Height;
    // A target wider than the picture costs height, a narrower one width. For 720x576 and a target
    // of 16:9 the height to keep is 405 before alignment. If the settings rule out that direction,
    // the picture stays uncropped.
    if (target > ratio && settings.Directions != CropDirections::LeftAndRight) {
        if (const auto height = Shrunk(picture.Height, ratio / target, settings.VerticalTolerance)) {
            const Size cropped = AlignSize({picture.Width, *height}, OutputBlock);
            // Taken from the aligned height, and the bottom gets what the top leaves, so the two
            // cuts and the kept height add up to the picture exactly.
            const int total = picture.Height - cropped.Height;
            const int top = ShareOf(total, settings.TopWeight, settings.BottomWeight);
            return {{0, top, 0, total - top}, cropped, true};
        }
    }
    if (target < ratio && settings.Directions != CropDirections::TopAndBottom) {
        if (const auto width = Shrunk(picture.Width, target / ratio, settings.HorizontalTolerance)) {
            const Size cropped = AlignSize({*width, picture.Height}, OutputBlock);
            const int total = picture.Width - cropped.Width;
            const int left = ShareOf(total, settings.LeftWeight, settings.RightWeight);
            return {{left, 0, total - left, 0}, cropped, true};
        }
    }
    return {{}, picture, false};
}

// Whether the ratio is 16:9 to one decimal.
bool IsWidescreen(const PictureShape& picture) {
    // 16:9 is 1.78, or 17.8 tenths, which rounds to 18; 4:3 gives 13.
    return picture.AspectY != 0 && Round(Extended(picture.AspectX) / picture.AspectY / AsDouble(0.1)) == 18;
}

// The largest size of the same shape that the monitor holds.
Size FitToMonitor(Size picture, Size monitor) {
    // The smaller scale keeps both sides on the monitor: 720x405 on 1280x1024 grows by 1.78 to
    // 1280x720.
    const Extended scale = AsDouble(
        std::min(Extended(monitor.Width) / picture.Width, Extended(monitor.Height) / picture.Height));
    return {RoundLength(picture.Width * scale), RoundLength(picture.Height * scale)};
}

bool PARResizeNeeded(Size picture, Size par, const FramclipperSettings& settings) {
    // A display size that differs from the picture merely by this alignment is not worth a resize.
    return settings.PARHandleResize != PARResizeMode::None && AlignSize(picture, {4, 2}) != par;
}

bool ScreenResizeNeeded(Size cropped, Size screen, const FramclipperSettings& settings) {
    // Widened to 64 bits first, because the absolute value of the smallest int does not fit an
    // int.
    return settings.ResizeToScreen && cropped != screen &&
           cropped.Width <= std::abs(std::int64_t{settings.MaximumInputResizeWidth}) &&
           cropped.Height <= std::abs(std::int64_t{settings.MaximumInputResizeHeight});
}

}  // namespace

Size ComputeDisplaySize(const PictureShape& picture, const FramclipperSettings& settings, Size dotsPerInch) {
    const ExtendedPrecisionScope precision;
    Size size = picture.Extent;
    if (HasAspect(picture) && settings.PARHandleResize != PARResizeMode::None) {
        const Extended width = size.Width, height = size.Height;
        // Two candidates of the right shape, one keeping the height and one the width. For 720x576
        // at 16:9 and equal dots per inch they are 1024x576 and 720x405: upscaling takes the
        // first, the other modes the second.
        const Size atOwnHeight{RoundLength(height / picture.AspectY * picture.AspectX),
                               RoundLength(height * dotsPerInch.Width / dotsPerInch.Height)};
        const Size atOwnWidth{RoundLength(width * dotsPerInch.Height / dotsPerInch.Width),
                              RoundLength(width / picture.AspectX * picture.AspectY)};
        if (settings.PARHandleResize == PARResizeMode::Upscale)
            size = FitsWithin(size, atOwnHeight) ? atOwnHeight : atOwnWidth;
        else
            size = FitsWithin(atOwnWidth, size) ? atOwnWidth : atOwnHeight;
    }
    return AlignSize(size, VideoAlignment(settings));
}

Crop ComputeCrop(Size picture, bool letterbox, const FramclipperSettings& settings, Size monitor) {
    const ExtendedPrecisionScope precision;
    const bool removeBars = letterbox && settings.RemoveBlackBordersY;
    const int bars = removeBars && settings.PARHandleResize != PARResizeMode::None
                         ? picture.Height - RoundLength(Extended(3) * picture.Height / 4)
                         : 0;
    // Taken off before the ratio crop, so the ratio and the tolerance are measured on the picture
    // without its bars.
    picture.Height -= bars;

    Crop crop{{}, picture, false};
    if (settings.Crop == CropType::MonitorRatio)
        crop = CropToRatio(picture, Extended(monitor.Width) / monitor.Height, settings);
    else if (settings.Crop == CropType::CustomRatio)
        crop = CropToRatio(picture, Extended(settings.AspectX) / settings.AspectY, settings);

    // Added to the ratio cut, so that Cut counts from the edges of the full picture. An odd number
    // of lines leaves the extra one to the bottom.
    crop.Cut.Top += bars / 2;
    crop.Cut.Bottom += bars - bars / 2;
    crop.Made |= bars > 0;
    return crop;
}

std::optional<CropGeometry> ComputeGeometry(const PictureShape& picture, const FramclipperSettings& settings,
                                            const Display& display, bool dvdSource) {
    const ExtendedPrecisionScope precision;
    CropGeometry geometry;
    geometry.Source = picture;
    geometry.PAR = ComputeDisplaySize(picture, settings, display.DotsPerInch);
    geometry.PARResizeActive = PARResizeNeeded(picture.Extent, geometry.PAR, settings);
    geometry.Work =
        geometry.PARResizeActive ? AlignSize(picture.Extent, VideoAlignment(settings)) : geometry.PAR;
    // Two pixels each way are the least that holds a chroma sample.
    if (!FitsWithin({2, 2}, geometry.Work) || !IsDeliverable(geometry.PAR))
        return std::nullopt;

    const bool correctsAspect = settings.PARHandleResize != PARResizeMode::None;
    // Bars are looked for in a 16:9 picture if it comes from a DVD or if the aspect correction has
    // changed its size.
    const bool letterbox =
        (dvdSource || (correctsAspect && geometry.PAR != picture.Extent)) && IsWidescreen(picture);
    const Crop crop = ComputeCrop(geometry.PAR, letterbox, settings, display.Monitor);
    geometry.Cut = crop.Cut;
    geometry.Cropped = crop.Cropped;
    if (!IsDeliverable(crop.Cropped))
        return std::nullopt;

    const Size screen = FitToMonitor(crop.Cropped, display.Monitor);
    const bool toScreen = ScreenResizeNeeded(crop.Cropped, screen, settings);
    const Size output = AlignSize(toScreen ? screen : crop.Cropped, OutputBlock);
    // Alignment can bring the fitted size back to the cropped one, and then there is nothing to
    // resize.
    geometry.ScreenResizeActive = toScreen && output != crop.Cropped;
    if (!IsDeliverable(output))
        return std::nullopt;

    // The input's ratio is passed on only for a picture that keeps its shape and its pixels.
    const bool squarePixels = crop.Made || toScreen || (correctsAspect && HasAspect(picture));
    // With square pixels the output size itself serves as the ratio, such as 1024:576. A missing
    // number is replaced by its side too, so neither goes out as zero.
    const auto aspect = [&](std::uint32_t given, int side) {
        return squarePixels || given == 0 ? side : given;
    };
    geometry.Output = {output, aspect(picture.AspectX, output.Width), aspect(picture.AspectY, output.Height)};
    return geometry;
}

}  // namespace framclip
