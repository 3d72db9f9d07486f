/*
 * Enlarges pictures by a whole factor, repeating pixels without blending them. ZoomWalk says which
 * source row and column a target pixel shows, and WalkRows writes the rows. RGB and macropixel
 * layouts need one pass, while 4:2:0 layouts take one for each plane.
 */
#include "engine/resize/stepped/SteppedRows.h"

namespace framclip {
namespace {

// A chroma plane as a picture of its own, with a pixel for each sample or interleaved pair.
template <class Byte>
BasicFrameView<Byte> ChromaPicture(const BasicFrameView<Byte>& frame, int plane) {
    BasicFrameView<Byte> picture = frame;
    // The format stands for a pixel size here, not for colours: two bytes for an interleaved pair,
    // one for a single sample.
    picture.Format = IsNV12(frame.Format) ? FormatCode::RGB565 : FormatCode::RGB8;
    // Odd widths round up and odd heights down: 5 by 5 luma pixels have 3 by 2 chroma samples.
    picture.Width = (frame.Width + 1) / 2;
    picture.Height = frame.Height / 2;
    picture.Pixels = frame.Plane(plane);
    return picture;
}

// Every plane is zoomed on its own grid.
template <int ChromaBytes>
void Zoom420(const SteppedJob& job, int first, int end) {
    WalkRows<ZoomWalk, CopiedRow<1>>(job, first, end);
    // With no chroma rows, ZoomWalk would clamp to row -1.
    if (job.Source.Height < 2)
        return;
    for (int plane = 1; plane < job.Source.PlaneCount(); ++plane) {
        SteppedJob chroma = job;
        chroma.Source = ChromaPicture(job.Source, plane);
        chroma.Target = ChromaPicture(job.Target, plane);
        // Luma rows 4 up to 9 give chroma rows 2 up to 4, that is 2 and 3.
        WalkRows<ZoomWalk, CopiedRow<ChromaBytes>>(chroma, first / 2, end / 2);
    }
}

}  // namespace

const SteppedKernel ZoomRGB8 = WalkRows<ZoomWalk, CopiedRow<1>>;
const SteppedKernel ZoomRGB16 = WalkRows<ZoomWalk, CopiedRow<2>>;
const SteppedKernel ZoomRGB24 = WalkRows<ZoomWalk, CopiedRow<3>>;
const SteppedKernel ZoomRGB32 = WalkRows<ZoomWalk, CopiedRow<4>>;
const SteppedKernel ZoomUYVY = WalkRows<ZoomWalk, MacropixelRow<Uyvy>>;
const SteppedKernel ZoomYUY2 = WalkRows<ZoomWalk, MacropixelRow<Yuy2>>;
const SteppedKernel ZoomYVYU = WalkRows<ZoomWalk, MacropixelRow<Yvyu>>;
const SteppedKernel ZoomPlanar = Zoom420<1>;
const SteppedKernel ZoomNV12 = Zoom420<2>;

}  // namespace framclip
