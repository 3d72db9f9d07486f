// The two passes of the filtered resize, one row at a time. VectorPasses has the same operations for
// several rows at once.
#pragma once

#include <cstddef>
#include <cstring>

#include "engine/kernels/Pixels.h"
#include "engine/resize/filtered/Resample.h"

namespace framclip {
namespace {

// The taps of one target row, and the source rows under them.
struct RowWindow {
    const std::uint8_t* Top;
    std::ptrdiff_t Stride;
    const std::int16_t* Weights;
};

// A source plane, of which only the rows from FirstRow on need exist, and the taps that walk down it.
struct VerticalPass {
    BasicPlaneArea<const std::uint8_t> Source;
    int FirstRow;
    Taps Rows;

    RowWindow WindowOf(int targetRow) const {
        return {Source.Row(Rows.First[targetRow] - FirstRow), Source.Stride,
                Rows.Weights + targetRow * Rows.Count};
    }
};

// A run of target samples of one channel. Its samples lie Step bytes apart in source and target alike.
struct HorizontalPass {
    Taps Columns;
    int First;
    int Count;
    int Step;
    bool Averages;  // Each result is averaged with the one already in its place.
};

constexpr int Least(int a, int b) {
    return a < b ? a : b;
}

template <int N>
struct FixedCount {
    constexpr operator int() const { return N; }
};

// Passes the common tap counts as constants, so that the loops over them unroll.
template <class Work>
inline void WithTapCount(int count, Work work) {
    switch (count) {
    case 1: return work(FixedCount<1>());
    case 2: return work(FixedCount<2>());
    case 3: return work(FixedCount<3>());
    case 4: return work(FixedCount<4>());
    case 6: return work(FixedCount<6>());
    default: return work(count);
    }
}

struct PlainPasses {
    static constexpr int RowsAtOnce = 1;
    // As many bytes as the passes finish at once: here one.
    using ByteVector = std::uint8_t;

    static ByteVector Mean(ByteVector a, ByteVector b) { return (a + b) >> 1; }

    // The first pass: for each source byte, the sums of target rows `y` up to `y + rows`, side by side.
    static void SumRows(const VerticalPass& pass, int y, int /*rows*/, std::int32_t* sums, void* /*slice*/) {
        ForEachSum(pass, y, [=](int x, int sum) { sums[x] = sum; });
    }

    // Both passes for one row, where the second would only copy.
    static void BlendRows(const VerticalPass& pass, int y, std::uint8_t* to) {
        ForEachSum(pass, y, [=](int x, int sum) { to[x] = ClampToByte(sum >> WeightBits); });
    }

    // The second pass. `sums` and `to` point at the channel's first sample.
    static void SumColumns(HorizontalPass pass, const std::int32_t* sums, ByteVector* to) {
        WithTapCount(pass.Columns.Count, [&](auto taps) {
            const std::int16_t* weights = pass.Columns.Weights + pass.First * taps;
            for (int x = pass.First; x < pass.First + pass.Count; ++x, weights += taps, to += pass.Step) {
                const int sum = Dot(sums + pass.Columns.First[x] * pass.Step, pass.Step, weights, taps);
                const ByteVector result = ClampToByte(sum >> 2 * WeightBits);
                *to = pass.Averages ? Mean(*to, result) : result;
            }
        });
    }

    // Byte x becomes byte x of the target's row.
    static void StoreColumns(const ByteVector* columns, BasicPlaneArea<std::uint8_t> target) {
        std::memcpy(target.Data, columns, target.RowBytes);
    }

    static void Finish() {}

    template <class Sink>
    static void ForEachSum(const VerticalPass& pass, int y, Sink sink) {
        WithTapCount(pass.Rows.Count,
                     [sink, window = pass.WindowOf(y), size = pass.Source.RowBytes](auto taps) {
                         for (int x = 0; x < size; ++x)
                             sink(x, Dot(window.Top + x, window.Stride, window.Weights, taps));
                     });
    }

private:
    template <class Sample, class Count>
    static int Dot(const Sample* samples, std::ptrdiff_t step, const std::int16_t* weights, Count count) {
        const int taps = count;
        int sum = 0;
#pragma GCC unroll 6
        for (int tap = 0; tap < taps; ++tap)
            sum += samples[tap * step] * weights[tap];
        return sum;
    }
};

}  // namespace
}  // namespace framclip
