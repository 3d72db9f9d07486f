// The filtered resize of one plane of byte samples, over the passes of a tier.
#pragma once

#include "engine/resize/filtered/PlainPasses.h"

namespace framclip {
namespace {

struct Channel {
    int Offset;  // Of its first sample in a row.
    int Step;    // From one sample to the next; 0 ends a RowLayout.
    bool IsChroma = false;
};

// The channels to filter. Other bytes of the target get any value.
struct RowLayout {
    Channel Channels[4];
};

struct PlaneJob {
    VerticalPass Upper;
    // A second pixel row that shares each target row, or null. A chroma sample is then the running mean of
    // its four pixels in reading order, which weighs them 1/8, 1/8, 1/4 and 1/2.
    const VerticalPass* Lower;
    BasicPlaneArea<std::uint8_t> Target;
    int FirstRow;  // Where Target lies in the whole plane.
};

// Where the width stays, the two pixels of a pair agree in their chroma and no byte changes its column.
template <class Passes>
void ResampleVertically(const PlaneJob& job, const ResampleScratch& scratch) {
    using ByteVector = typename Passes::ByteVector;
    for (int y = 0; y < job.Target.Rows; ++y) {
        if (!job.Lower) {
            Passes::BlendRows(job.Upper, job.FirstRow + y, job.Target.Row(y));
            continue;
        }
        Passes::BlendRows(job.Upper, job.FirstRow + y, reinterpret_cast<std::uint8_t*>(scratch.Sums));
        Passes::BlendRows(*job.Lower, job.FirstRow + y, reinterpret_cast<std::uint8_t*>(scratch.LowerSums));
        auto* upper = reinterpret_cast<ByteVector*>(scratch.Sums);
        auto* lower = reinterpret_cast<const ByteVector*>(scratch.LowerSums);
        for (int left = job.Target.RowBytes; left > 0; left -= sizeof(ByteVector), ++upper, ++lower)
            *upper = Passes::Mean(Passes::Mean(*upper, *lower), *lower);
        std::memcpy(job.Target.Row(y), scratch.Sums, job.Target.RowBytes);
    }
}

// Bytes `x` up to `x + width` of the rows at once, from their sums into the slice.
template <class Passes>
void FilterSlice(const RowLayout& layout, const ResampleBand& band, bool hasLower, int x, int width) {
    const ResampleScratch& scratch = band.Scratch;
    for (const Channel& channel : layout.Channels) {
        if (channel.Step == 0)
            break;
        const auto filter = [&](const std::int32_t* sums, const Taps& taps, bool averages) {
            Passes::SumColumns(
                {taps, x / channel.Step, width / channel.Step, channel.Step, averages},
                sums + channel.Offset * Passes::RowsAtOnce,
                reinterpret_cast<typename Passes::ByteVector*>(scratch.Slice) + channel.Offset);
        };
        if (!channel.IsChroma) {
            filter(scratch.Sums, band.Horizontal.Pixels, false);
            continue;
        }
        filter(scratch.Sums, band.Horizontal.EvenChroma, false);
        filter(scratch.Sums, band.Horizontal.OddChroma, true);
        if (hasLower) {
            filter(scratch.LowerSums, band.Horizontal.EvenChroma, true);
            filter(scratch.LowerSums, band.Horizontal.OddChroma, true);
        }
    }
}

template <class Passes>
void ResamplePlane(const RowLayout& layout, const PlaneJob& job, const ResampleBand& band) {
    const ResampleScratch& scratch = band.Scratch;
    if (band.Horizontal.IsIdentity)
        return ResampleVertically<Passes>(job, scratch);

    for (int y = 0; y < job.Target.Rows; y += Passes::RowsAtOnce) {
        const int rows = Least(Passes::RowsAtOnce, job.Target.Rows - y);
        Passes::SumRows(job.Upper, job.FirstRow + y, rows, scratch.Sums, scratch.Slice);
        if (job.Lower)
            Passes::SumRows(*job.Lower, job.FirstRow + y, rows, scratch.LowerSums, scratch.Slice);

        for (int x = 0; x < job.Target.RowBytes; x += SliceBytes) {
            const int width = Least(SliceBytes, job.Target.RowBytes - x);
            FilterSlice<Passes>(layout, band, job.Lower, x, width);
            Passes::StoreColumns(reinterpret_cast<const typename Passes::ByteVector*>(scratch.Slice),
                                 {{job.Target.Row(y) + x, job.Target.Stride}, width, rows});
        }
    }
}

}  // namespace
}  // namespace framclip
