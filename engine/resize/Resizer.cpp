/*
 * Checks a resize once, prepares its tables and memory, and then runs it on frames or within a
 * bitmap. The constructor settles the method for good, and the later calls rely on what it built.
 * ResizeFrame and ResizeImage cut out their rectangles with PartOf and meet in ResizeInSoftware,
 * which branches by method; only ResizeImage tries the system's resizer first. CopyBackCentred is
 * a separate last step for results that go back into a frame of another size.
 */
#include "engine/resize/Resizer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/BitmapView.h"
#include "engine/kernels/Fill.h"
#include "engine/resize/filtered/FilteredResizer.h"
#include "engine/resize/stepped/Stepped.h"
#include "engine/resize/system/SystemResizer.h"

namespace framclip {
namespace {

constexpr ResizeMethod SystemStandIn = ResizeMethod::BiLinear;

// Relies on the filters standing side by side in ResizeMethod, from NearestNeighbor to Lanczos8.
bool IsFilter(ResizeMethod method) {
    return method >= ResizeMethod::NearestNeighbor && method <= ResizeMethod::Lanczos8;
}

// Whether the rectangle fits a frame is left to PartOf, since the constructor does not know the
// frame yet.
bool IsWorkable(const Rect& rect) {
    return rect.Left >= 0 && rect.Top >= 0 && !rect.IsEmpty() && IsWorkableSize(rect.Width(), rect.Height());
}

// The same rows, taken to lie in the order of `frame`.
template <class View>
View OrderedLike(View view, const ConstFrameView& frame) {
    view.TopDown = frame.TopDown || IsYUVFormat(frame.Format);
    return view;
}

// A corner inside a chroma sample moves to the start of that sample.
template <class View>
View PartOf(const View& frame, const Rect& rect) {
    if (!rect.LiesWithin(frame.Extent()))
        throw std::invalid_argument("A rectangle of the resize lies outside the frame");
    // With cells of 2 by 2, a corner at (5, 3) moves to (4, 2). The extent stays the same, and
    // since the corner only moves up and left, the window still lies within the frame.
    const Size cell = ChromaCell(frame.Format);
    return frame.Window(
        Rect::At(AlignDown(rect.Left, cell.Width), AlignDown(rect.Top, cell.Height), rect.Extent()));
}

// As many whole chroma samples as both have.
Size CommonSize(const ConstFrameView& a, const ConstFrameView& b) {
    return AlignSize({std::min(a.Width, b.Width), std::min(a.Height, b.Height)}, ChromaCell(a.Format));
}

void CopyToTopLeft(const ConstFrameView& source, const FrameView& target, InstructionSets sets) {
    const Size size = CommonSize(source, target);
    FillBlackBeyond(target, size, sets);
    CopyPixels(source.Window(Rect::Of(size)), target.Window(Rect::Of(size)));
}

}  // namespace

Resizer::Resizer(const ResizeSettings& settings, QualityLevel quality) : FSettings(settings) {
    if (settings.Method > ResizeMethod::IntegerZoom)
        throw std::invalid_argument("There is no such resize method");
    if (!IsWorkable(settings.SourceRect) || !IsWorkable(settings.DestRect))
        throw std::invalid_argument("A rectangle of the resize is empty or too large");
    // This has to come before the tests below, which read FSettings: no resizer is then built, and
    // the resize ends in CopyToTopLeft.
    if (settings.Method == ResizeMethod::GDIPlus && settings.GDIPlusResizeType == 0)
        FSettings.Method = ResizeMethod::None;

    const Size source = settings.SourceRect.Extent();
    const Size target = settings.DestRect.Extent();
    std::size_t largest = 0;
    // The format is not known until a frame comes, so the buffer is made large enough for each of
    // them.
    for (const FormatCode format : AllFormats)
        largest = std::max(largest, FrameLayout{format, target.Width, target.Height}.ImageSize());
    FOutput.Resize(largest);

    if (IsFilter(FSettings.Method)) {
        FFiltered = std::make_unique<FilteredResizer>(FSettings.Method, source, target, quality);
    } else if (IsSystemMethod(FSettings.Method)) {
        // Built even when the system's resizer can be created, because that one may still fail on
        // a bitmap.
        FFiltered = std::make_unique<FilteredResizer>(SystemStandIn, source, target, quality);
        FSystem = SystemResizer::Create(FSettings);
    }
}

Resizer::~Resizer() = default;

// Every view shares FOutput, so a resize into one overwrites the result of the last.
FrameView Resizer::Output(const ConstFrameView& like) const {
    const FrameLayout layout{like.Format, FSettings.DestRect.Width(), FSettings.DestRect.Height(),
                             like.TopDown};
    FrameView output = layout.View(FOutput.Bytes().data());
    output.Colors = like.Colors;
    return output;
}

bool Resizer::NeedsPalette(FormatCode format) const {
    return format == FormatCode::RGB8 &&
           (FSettings.Method == ResizeMethod::FastBilinear || IsFilter(FSettings.Method));
}

void Resizer::ResizeFrame(const ConstFrameView& frame, const FrameView& target, TOctreePalette* palette,
                          const Execution& execution) {
    if (IsSystemMethod(FSettings.Method))
        throw std::logic_error("The system's methods resize bitmaps only");
    if (frame.PlaneCount() == 0 || !SameFormat(frame.Format, target.Format) ||
        target.Extent() != FSettings.DestRect.Extent())
        throw std::invalid_argument("The target does not have the format and size of the resize");
    ResizeInSoftware(PartOf(OrderedLike(frame, frame), FSettings.SourceRect), OrderedLike(target, frame),
                     palette, execution);
}

void Resizer::ResizeImage(TBitmap& bitmap, const Execution& execution) {
    const FrameView whole = ViewOf(bitmap);
    const FrameView source = PartOf(whole, FSettings.SourceRect);
    const FrameView target = PartOf(whole, FSettings.DestRect);
    if (FSystem && FSystem->Resize(source, target))
        return;
    // The two rectangles may overlap in the bitmap, so the result is made in the resizer's own
    // memory and copied only after the source has been read to the end.
    const FrameView output = Output(whole);
    ResizeInSoftware(source, output, nullptr, execution);
    CopyPixels(output, target);
}

void Resizer::ResizeInSoftware(const ConstFrameView& source, const FrameView& target, TOctreePalette* palette,
                               const Execution& execution) {
    // Both sizes limit the execution, as either of the frames may be the smaller one.
    const Execution limited = execution.LimitedBy(source.Extent()).LimitedBy(target.Extent());
    switch (FSettings.Method) {
    case ResizeMethod::None: return CopyToTopLeft(source, target, limited.Sets);
    case ResizeMethod::Fast: return ResizeFast(source, target, limited);
    case ResizeMethod::FastBilinear: return ResizeFastBilinear(source, target, palette, limited);
    case ResizeMethod::IntegerZoom: return ResizeZoom(source, target, FSettings.ZoomFactor, limited);
    // Filters and system methods end up here, and for these the constructor has made FFiltered.
    default: return FFiltered->Resize(source, target, FSettings.ResizeAlpha, palette, limited);
    }
}

void CopyBackCentred(const ConstFrameView& resized, const FrameView& frame, InstructionSets sets) {
    if (resized.Extent() == frame.Extent())
        return CopyPixels(resized, frame);
    FillBlack(frame, sets);
    const Size size = CommonSize(resized, frame);
    // A picture of 320 by 240 in a frame of 640 by 480 starts at (160, 120). If it is wider than
    // the frame, the difference counts as 0, so its left edge stays in view.
    const Rect middle = Rect::At(std::max(frame.Width - resized.Width, 0) / 2,
                                 std::max(frame.Height - resized.Height, 0) / 2, size);
    // ResizeFrame wrote the rows in the frame's order, whatever the view of them says, so both
    // views take that order before they are matched. PartOf may then move the corner back to a
    // whole chroma sample.
    CopyPixels(OrderedLike(resized, frame).Window(Rect::Of(size)), PartOf(OrderedLike(frame, frame), middle));
}

}  // namespace framclip
