#include "engine/CopyRect.h"

#include <algorithm>

namespace framclip {
namespace {

Rect Usable(const Rect& rect, const ConstFrameView& frame) {
    if (std::min({rect.Left, rect.Top, rect.Right, rect.Bottom}) < 0)
        return {};
    const Size cell = ChromaCell(frame.Format);
    return {AlignDown(rect.Left, cell.Width), AlignDown(rect.Top, cell.Height),
            std::min(rect.Right, frame.Width), std::min(rect.Bottom, frame.Height)};
}

}  // namespace

void CopyRect(const ConstFrameView& source, Rect sourceRect, const FrameView& target, Rect targetRect,
              const Execution& execution) {
    sourceRect = Usable(sourceRect, source);
    targetRect = Usable(targetRect, target);
    if (sourceRect.IsEmpty() || targetRect.IsEmpty())
        return;
    const Size size = AlignSize({std::min(sourceRect.Width(), targetRect.Width()),
                                 std::min(sourceRect.Height(), targetRect.Height())},
                                ChromaCell(source.Format));

    const ConstFrameView from = source.Window(Rect::At(sourceRect.Left, sourceRect.Top, size));
    const FrameView to =
        target.Window(Rect::At(targetRect.Left, targetRect.Top, size)).InRowOrder(from.TopDown);
    const TCSCJob job{TCSCJobKind::CopyRect, from.Format, size.Height};
    execution.LimitedBy(size).Run(job, [&](Band band) {
        CopyPixels(from.Rows(band.First, band.Count), to.Rows(band.First, band.Count));
    });
}

}  // namespace framclip
