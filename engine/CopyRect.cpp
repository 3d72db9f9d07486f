#include "engine/CopyRect.h"

#include <algorithm>

#include "engine/kernels/moves/Moves.h"

namespace framclip {
namespace {

void CopyThroughRuntime(ConstFrameView source, FrameView target) {
    CopyPixels(source, target);
}

// A row that the runtime copies costs a call, which for the rows of a crop came to a sixth of the copy under
// Wine; the SSE2 copy has none. Without SSE2 the runtime copies: it moves 16 bytes a step where the MMX and
// plain copies move 8 and 4.
Kernel RowCopy(InstructionSets sets) {
    return sets.SSE2 ? CopyPackedSSE2 : CopyThroughRuntime;
}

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
    const Kernel copy = RowCopy(execution.Sets);
    execution.LimitedBy(size).Run(
        job, [&](Band band) { copy(from.Rows(band.First, band.Count), to.Rows(band.First, band.Count)); });
}

}  // namespace framclip
