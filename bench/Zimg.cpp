/*
 * Offers libzimg's resizer as a contestant that resizes three separate planes per call. Preparing
 * it builds a filter graph, sizes the scratch memory and allocates both pictures; the work then
 * only runs the graph over them. The planes of a picture share one buffer, which PlanesFor
 * allocates and BufferOver divides into thirds, so the two must agree.
 */
#include "bench/Zimg.h"

#include <zimg++.hpp>

namespace framclip::bench {
namespace {

constexpr int PlaneAlignment = 64;

zimgxx::zimage_format FormatOf(FormatCode format, Size size) {
    zimgxx::zimage_format description;
    description.width = size.Width;
    description.height = size.Height;
    description.pixel_type = ZIMG_PIXEL_BYTE;
    description.color_family = Is420(format) ? ZIMG_COLOR_YUV : ZIMG_COLOR_RGB;
    // The library counts subsampling in powers of two, so true, as 1, halves the chroma planes
    // both ways.
    description.subsample_w = description.subsample_h = Is420(format);
    return description;
}

// Three planes of the full size, one below the other, with aligned rows.
std::shared_ptr<FrameBuffer> PlanesFor(Size size) {
    // A 720 × 576 picture gets 768 pixels a row and 3 × 576 = 1728 rows.
    return Picture(FormatCode::RGB8,
                   {AlignDown(size.Width + PlaneAlignment - 1, PlaneAlignment), 3 * size.Height});
}

template <class Buffer>
Buffer BufferOver(const FrameView& planes) {
    Buffer buffer;
    // With 1728 rows the planes start at rows 0, 576 and 1152. ZIMG_BUFFER_MAX marks each as a
    // whole plane and not a ring of lines.
    for (int index = 0; index < 3; ++index)
        buffer.plane[index] = {planes.Pixels.Row(index * planes.Height / 3), planes.Pixels.Stride,
                               ZIMG_BUFFER_MAX};
    return buffer;
}

}  // namespace

Contestant Zimg(FormatCode format, Size from, Size to, ResizeMethod filter) {
    const auto prepare = [=]() -> Work {
        zimgxx::zfilter_graph_builder_params options;
        options.resample_filter = options.resample_filter_uv =
            filter == ResizeMethod::Lanczos3 ? ZIMG_RESIZE_LANCZOS : ZIMG_RESIZE_BILINEAR;
        options.cpu_type = ZIMG_CPU_AUTO_64B;
        const auto graph = std::make_shared<zimgxx::FilterGraph>(
            zimgxx::FilterGraph::build(FormatOf(format, from), FormatOf(format, to), &options));
        // The graph writes here while it runs, so one work must not run twice at the same time.
        const auto scratch = std::make_shared<AlignedBuffer>();
        scratch->Resize(graph->get_tmp_size());
        return [=, source = PlanesFor(from), target = PlanesFor(to)] {
            graph->process(BufferOver<zimgxx::zimage_buffer_const>(source->View()),
                           BufferOver<zimgxx::zimage_buffer>(target->View()), scratch->Bytes().data());
        };
    };
    return {"libzimg", prepare};
}

}  // namespace framclip::bench
