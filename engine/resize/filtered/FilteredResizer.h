// Resizes frames with one of the twenty resampling filters.
#pragma once

#include <vector>

#include "engine/base/Buffer.h"
#include "engine/base/Execution.h"
#include "engine/resize/filtered/Resample.h"

namespace framclip {

class FilteredResizer {
public:
    // Builds the tables. Throws std::length_error for a size that is not workable, and
    // std::invalid_argument for a method that is not a filter.
    FilteredResizer(ResizeMethod filter, Size source, Size target, QualityLevel quality);

    // The views have the constructor's sizes and one format, or std::invalid_argument is thrown; they do not
    // overlap. TopDown plays no part: the tables count RGB rows from the last and YUV rows from the first.
    // RGB8 needs `palette`, already loaded with the frame's colours.
    //
    // The calling thread and the workers take bands of rows, and the bytes do not depend on them, but for
    // the order in which RGB8 colours reach the palette's cache. Allocates only for a new format or a
    // larger pool.
    void Resize(const ConstFrameView& source, const FrameView& target, bool resizeAlpha,
                TOctreePalette* palette, const Execution& execution);

    // The member that Resize runs.
    const ResampleKernel& SelectKernel(const ConstFrameView& source, const ConstFrameView& target,
                                       bool resizeAlpha, InstructionSets sets) const;

private:
    struct WorkerMemory {
        AlignedBuffer Slice, Sums, LowerSums, WideSource, WideTarget;

        ResampleScratch View() const;
    };

    void PrepareWorkers(const ConstFrameView& source, int count);

    Size FSource;
    Size FTarget;
    bool FNegativeLobes;
    AxisTables FHorzMappingTable;
    AxisTables FVertMappingTable;
    int FSourceColumns;  // From the first that a tap reads to the last.
    int FWidenedSourceRows = 0;
    std::vector<WorkerMemory> FWorkers;
};

}  // namespace framclip
