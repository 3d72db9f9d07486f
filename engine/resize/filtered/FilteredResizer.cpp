/*
 * Resamples frames with mapping tables that are built once for a filter and a pair of sizes. Each
 * call of Resize checks the frames against those sizes, readies the memory of the workers, selects
 * a kernel and runs it over bands of target rows. The bands share the tables, the source and the
 * palette store, but each worker sums in memory of its own. That memory belongs to the object and
 * is resized by each call, so two calls on one object must not overlap.
 */
#include "engine/resize/filtered/FilteredResizer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/WorkerPool.h"
#include "engine/palette/ColorQuantization.h"
#include "engine/resize/filtered/ResamplingFilters.h"

namespace framclip {
namespace {

// Hands the size back so that the constructor can check it within its initialiser list.
Size Workable(Size size) {
    if (!IsWorkableSize(size.Width, size.Height))
        throw std::length_error("The frame size cannot be resized");
    return size;
}

// A target of one row is the first row of a target of two.
int TableRows(Size target) {
    return std::max(target.Height, 2);
}

TMappingTable PrunedTable(ResizeMethod filter, int sourceLength, int targetLength, QualityLevel quality) {
    TMappingTable table = BuildMappingTable(filter, sourceLength, targetLength);
    PruneAndMerge(table, quality);
    return table;
}

template <class View>
View InTableOrder(const View& frame) {
    return IsYUVFormat(frame.Format) ? frame : frame.InRowOrder(!frame.TopDown);
}

// Pixels of one or two bytes; PrepareWorkers sets aside rows of four bytes per pixel for them.
bool IsWidened(FormatCode format) {
    return !IsYUVFormat(format) && Describe(format).BytesPerPixel < 3;
}

}  // namespace

// The halved lengths round differently: a width of 5 gives 3, a height of 5 gives 2, and a height
// of 1 stays 1.
FilteredResizer::FilteredResizer(ResizeMethod filter, Size source, Size target, QualityLevel quality)
    : FSource(Workable(source)),
      FTarget(Workable(target)),
      FNegativeLobes(FilterOf(filter).HasNegativeLobes),
      FHorzMappingTable(PrunedTable(filter, source.Width, target.Width, quality), source.Width,
                        (source.Width + 1) / 2),
      FVertMappingTable(PrunedTable(filter, source.Height, TableRows(target), quality), source.Height,
                        std::max(source.Height / 2, 1)),
      FSourceColumns(SpanOf(FHorzMappingTable.View().Pixels, 0, target.Width).Count) {
    const Taps rows = FVertMappingTable.View().Pixels;
    // Finds the most source rows that any run of up to WidenedRows target rows draws on, which
    // sets the size of WideSource. Every row is tried as a start, since a band may begin anywhere;
    // runs near the end are cut short, down to the last row alone.
    for (int y = 0; y < target.Height; ++y) {
        const SourceSpan span = SpanOf(rows, y, std::min(WidenedRows, target.Height - y));
        FWidenedSourceRows = std::max(FWidenedSourceRows, span.Count);
    }
}

void FilteredResizer::Resize(const ConstFrameView& source, const FrameView& target, bool resizeAlpha,
                             TOctreePalette* palette, const Execution& execution) {
    if (source.Extent() != FSource || target.Extent() != FTarget || source.PlaneCount() == 0 ||
        !SameFormat(source.Format, target.Format) || (source.Format == FormatCode::RGB8 && !palette))
        throw std::invalid_argument("The frames are not those that the resizer was prepared for");

    const Execution limited = execution.LimitedBy(FSource).LimitedBy(FTarget);
    // Has to be done before the bands run, as they index FWorkers by worker and must not see it
    // grow.
    PrepareWorkers(source, limited.SlotCount());
    const ResampleKernel resample = SelectKernel(source, target, resizeAlpha, execution.Sets);
    ConstFrameView from = InTableOrder(source);
    // An RGB8 source is then read with the same palette in which the results are looked up.
    if (palette)
        from.Colors = &palette->GetPalette();
    const FrameView to = InTableOrder(target);
    // A band gets only its own target rows but the whole source, because its first and last rows
    // may draw on source rows that neighbouring bands use too. Its first row tells the kernel
    // where to start in the vertical table.
    limited.Run({TCSCJobKind::ResizeFrame, target.Format, target.Height}, [&](Band band) {
        resample({from, to.Rows(band.First, band.Count), band.First, FHorzMappingTable.View(),
                  FVertMappingTable.View(), palette, FWorkers[band.Worker].View()});
    });
}

// Chosen anew for each call, since alignment and the use of alpha may change from frame to frame.
const ResampleKernel& FilteredResizer::SelectKernel(const ConstFrameView& source,
                                                    const ConstFrameView& target, bool resizeAlpha,
                                                    InstructionSets sets) const {
    const bool aligned = IsAligned(source.Pixels.Data) && IsAligned(target.Pixels.Data);
    return SelectResampleKernel(
        {source.Format, aligned, FSourceColumns, TableRows(FTarget), resizeAlpha, FNegativeLobes}, sets);
}

// The pointers hold only until PrepareWorkers next resizes the buffers, so each band takes a fresh
// view.
ResampleScratch FilteredResizer::WorkerMemory::View() const {
    const auto sums = [](const AlignedBuffer& buffer) {
        return reinterpret_cast<std::int32_t*>(buffer.Bytes().data());
    };
    return {sums(Slice), sums(Sums), sums(LowerSums), WideSource.Bytes().data(), WideTarget.Bytes().data()};
}

void FilteredResizer::PrepareWorkers(const ConstFrameView& source, int count) {
    constexpr std::size_t ColumnSize = MaxRowsAtOnce * sizeof(std::int32_t);
    const bool widened = IsWidened(source.Format);
    const std::size_t rowBytes = widened ? 4 * source.Width : source.Plane(0).RowBytes;
    // Room for MaxRowsAtOnce sums for each byte of a row, and for MaxRowsAtOnce more columns. A
    // widened row of 100 pixels counts as 400 bytes, whatever its format.
    const std::size_t sumsSize = (rowBytes + MaxRowsAtOnce) * ColumnSize;

    // The list never shrinks, so a call with fewer slots keeps the memory of the other workers.
    if (std::ssize(FWorkers) < count)
        FWorkers.resize(count);
    for (WorkerMemory& worker : FWorkers) {
        worker.Slice.Resize(SliceBytes * ColumnSize);
        worker.Sums.Resize(sumsSize);
        if (Is420(source.Format))
            worker.LowerSums.Resize(sumsSize);
        if (widened) {
            worker.WideSource.Resize(rowBytes * FWidenedSourceRows);
            worker.WideTarget.Resize(4 * FTarget.Width * WidenedRows);
        }
    }
}

}  // namespace framclip
