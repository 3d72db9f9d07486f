/*
 * Sets up the stepping methods and runs them in bands of rows. The public functions pack their
 * views and extras into a SteppedJob; Run then selects one kernel for the whole job and calls it
 * for each band that the Execution hands out. Zoom first reduces the job to the part of the target
 * that the enlarged source covers.
 */
#include "engine/resize/stepped/Stepped.h"

#include <algorithm>

#include "engine/kernels/Fill.h"
#include "engine/resize/stepped/SteppedKernels.h"

namespace framclip {
namespace {

void Run(ResizeMethod method, const SteppedJob& job, const Execution& execution) {
    // This has to come before the bands, or it would wipe out the rows they write.
    if (Is420(job.Source.Format) && job.Source.Height < 2)
        FillBlack(job.Target, execution.Sets);  // The source has no chroma, so the picture is grey.

    const SteppedKernel kernel = SelectSteppedKernel(method, job, execution.Sets);
    const TCSCJob rows{TCSCJobKind::ResizeFrame, job.Source.Format, job.Target.Height};
    execution.Run(rows, [&](Band band) { kernel(job, band.First, band.First + band.Count); });
}

}  // namespace

void ResizeFast(const ConstFrameView& source, const FrameView& target, const Execution& execution) {
    Run(ResizeMethod::Fast, {source, target, execution.Quality}, execution);
}

void ResizeFastBilinear(const ConstFrameView& source, const FrameView& target, const TOctreePalette* palette,
                        const Execution& execution) {
    Run(ResizeMethod::FastBilinear, {.Source = source, .Target = target, .Store = palette}, execution);
}

void ResizeZoom(const ConstFrameView& source, const FrameView& target, int factor,
                const Execution& execution) {
    // With a larger factor one pixel fills the target all the same.
    factor = std::clamp(factor, 1, std::max(target.Width, target.Height));
    // A source 100 wide at factor 3 covers 300 pixels, or 250 if the target ends there.
    const Size covered{std::min(source.Width * factor, target.Width),
                       std::min(source.Height * factor, target.Height)};
    FillBlackBeyond(target, covered, execution.Sets);
    // Both views are put in top-down order so that the blocks start at the top left. The window
    // keeps the kernel off the black border, and the bands then count covered rows only.
    const SteppedJob job{.Source = source.InRowOrder(true),
                         .Target = target.InRowOrder(true).Window(Rect::Of(covered)),
                         .ZoomFactor = factor};
    Run(ResizeMethod::IntegerZoom, job, execution);
}

}  // namespace framclip
