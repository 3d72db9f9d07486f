// The operations of PlainPasses for as many rows at once as a vector has bytes.
//
// The vertical pass runs along the rows and then transposes its sums, so that each lane holds another row.
// The horizontal pass then gives one weight to whole vectors, just as the vertical one does: it gathers
// nothing, adds nothing across lanes and is the same for every layout. Its bytes are transposed back.
#pragma once

#include "engine/kernels/simd/ByteMean.h"
#include "engine/resize/filtered/PlainPasses.h"

namespace framclip {
namespace {

// Arrays of vectors stay in registers only when every index is a constant.
template <int N, class Work>
[[gnu::always_inline]] inline void Unrolled(Work work) {
#pragma GCC unroll 4
    for (int index = 0; index < N; ++index)
        work(index);
}

template <class Simd>
class VectorPasses {
    using Vector = typename Simd::Vector;
    static constexpr int Bytes = Simd::Bytes;
    static constexpr int Lanes = Bytes / 4;  // Sums in a vector.

public:
    static constexpr int RowsAtOnce = Bytes;
    // Out of the horizontal pass, byte i of vector x is byte x of row i.
    using ByteVector = Vector;

    static ByteVector Mean(ByteVector a, ByteVector b) { return MeanRoundedDown<Simd>(a, b); }

    // The lanes of the rows from `rows` on get meaningless sums.
    static void SumRows(const VerticalPass& pass, int y, int rows, std::int32_t* sums, void* slice) {
        auto* const lines = static_cast<std::int32_t*>(slice);
        const int size = pass.Source.RowBytes;
        if (size < Bytes) {
            for (int row = 0; row < rows; ++row)
                PlainPasses::SumRows(pass, y + row, 1, lines + row * SliceBytes, nullptr);
            return TransposeSums(lines, size, sums);
        }
        for (int x = 0; x < size; x += SliceBytes) {
            const int left = Least(x, size - Bytes);
            const int width = Least(SliceBytes, size - left);
            WithTapCount(pass.Rows.Count, [&](auto taps) {
                for (int row = 0; row < rows; ++row) {
                    RowWindow window = pass.WindowOf(y + row);
                    window.Top += left;
                    ForEachBlock(window, taps, width, [line = lines + row * SliceBytes](int at, Block block) {
                        Unrolled<4>(
                            [&](int part) { Simd::Store(line + at + part * Lanes, block.Part[part]); });
                    });
                }
            });
            TransposeSums(lines, width, sums + left * RowsAtOnce);
        }
    }

    static void BlendRows(const VerticalPass& pass, int y, std::uint8_t* to) {
        if (pass.Source.RowBytes < Bytes)
            return PlainPasses::BlendRows(pass, y, to);
        WithTapCount(pass.Rows.Count, [&](auto taps) {
            ForEachBlock(pass.WindowOf(y), taps, pass.Source.RowBytes,
                         [to](int at, Block block) { Simd::Store(to + at, ToBytes(block, WeightBits)); });
        });
    }

    static void SumColumns(HorizontalPass pass, const std::int32_t* sums, ByteVector* to) {
        WithTapCount(pass.Columns.Count, [=](auto count) mutable {
            const int taps = count;
            const std::int32_t* weights = pass.Columns.TwoPartWeights + pass.First * taps;
            const int* first = pass.Columns.First + pass.First;
            for (const int* end = first + pass.Count; first != end;
                 ++first, weights += taps, to += pass.Step) {
                const Block* column = reinterpret_cast<const Block*>(sums) + *first * pass.Step;
                Block sum = Weighted(*column, Simd::Splat32(weights[0]));
#pragma GCC unroll 6
                for (int tap = 1; tap < taps; ++tap)
                    Accumulate(sum, *(column += pass.Step), Simd::Splat32(weights[tap]));
                const ByteVector result = ToBytes(sum, 2 * WeightBits);
                *to = pass.Averages ? Mean(*to, result) : result;
            }
        });
    }

    static void StoreColumns(const ByteVector* columns, BasicPlaneArea<std::uint8_t> target) {
        for (int x = 0; x < target.RowBytes; x += Bytes) {
            const int width = Least(Bytes, target.RowBytes - x);
            if (width == Bytes && target.Rows == RowsAtOnce) {
                TransposeBytes(columns + x, {target.Data + x, target.Stride});
                continue;
            }
            std::uint8_t square[RowsAtOnce][Bytes];
            TransposeBytes(columns + x, {reinterpret_cast<std::uint8_t*>(square), Bytes});
            for (int row = 0; row < target.Rows; ++row)
                std::memcpy(target.Row(row) + x, square[row], width);
        }
    }

    static void Finish() {
        Simd::Finish();
    }

private:
    // The sums that make one vector of bytes.
    struct Block {
        Vector Part[4];
    };

    [[gnu::always_inline]] static Block Weighted(const Block& pairs, Vector weights) {
        Block products;
        Unrolled<4>([&](int part) { products.Part[part] = Simd::MulAddPairs16(weights, pairs.Part[part]); });
        return products;
    }

    [[gnu::always_inline]] static void Accumulate(Block& sum, const Block& pairs, Vector weights) {
        Unrolled<4>([&](int part) {
            sum.Part[part] = Simd::Add32(sum.Part[part], Simd::MulAddPairs16(weights, pairs.Part[part]));
        });
    }

    [[gnu::always_inline]] static Vector ToBytes(const Block& sum, int fractionBits) {
        const auto words = [&](int part) {
            return Simd::PackSigned32(Simd::ShiftRightSigned32(sum.Part[part], fractionBits),
                                      Simd::ShiftRightSigned32(sum.Part[part + 1], fractionBits));
        };
        return Simd::PackUnsigned16(words(0), words(2));
    }

    // Each byte of `upper` with the one below it, as two words.
    [[gnu::always_inline]] static Block Paired(Vector upper, Vector lower) {
        const Vector left = Simd::ZipLow8(upper, lower);
        const Vector right = Simd::ZipHigh8(upper, lower);
        return {{Simd::ZipLow8(left, Simd::Zero()), Simd::ZipHigh8(left, Simd::Zero()),
                 Simd::ZipLow8(right, Simd::Zero()), Simd::ZipHigh8(right, Simd::Zero())}};
    }

    // Sums `width` bytes of a row, at least a vector. The last block steps back to end with them.
    template <class Count, class Sink>
    static void ForEachBlock(RowWindow window, Count count, int width, Sink sink) {
        const int taps = count;
        for (int next = 0; next < width; next += Bytes) {
            const int x = Least(next, width - Bytes);
            const std::uint8_t* from = window.Top + x;
            Block sum{};
#pragma GCC unroll 3
            for (int tap = 0; tap < taps - 1; tap += 2) {
                Accumulate(sum,
                           Paired(Simd::Load(from + tap * window.Stride),
                                  Simd::Load(from + (tap + 1) * window.Stride)),
                           Simd::Splat32(LoadAs<std::int32_t>(window.Weights + tap)));
            }
            if (taps % 2 != 0) {
                Accumulate(sum, Paired(Simd::Load(from + (taps - 1) * window.Stride), Simd::Zero()),
                           Simd::Splat32(window.Weights[taps - 1]));
            }
            sink(x, sum);
        }
    }

    // Each sum as the two words of TapTable.h.
    static Vector InTwoParts(Vector sums) {
        return Simd::Or(Simd::ShiftLeft32(Simd::ShiftRight32(sums, LowPartBits), 16),
                        Simd::And(sums, Simd::Splat32((1 << LowPartBits) - 1)));
    }

    // Merges N vectors like playing cards: first the first element of each, then the second, and so on.
    // With as many vectors as elements, that transposes them.
    template <int N, auto ZipLow, auto ZipHigh, class Get, class Put>
    [[gnu::always_inline]] static void Interleave(Get get, Put put) {
        const auto zip = [&](int at, Vector a, Vector b) {
            put(at, ZipLow(a, b));
            put(at + 1, ZipHigh(a, b));
        };
        if constexpr (N == 2) {
            zip(0, get(0), get(1));
        } else {
            static_assert(N == 4);
            const Vector a = get(0), b = get(1), c = get(2), d = get(3);
            zip(0, ZipLow(a, c), ZipLow(b, d));
            zip(2, ZipHigh(a, c), ZipHigh(b, d));
        }
    }

    // From a line for each row to a block for each column. Rounds `width` up to whole vectors.
    static void TransposeSums(const std::int32_t* lines, int width, std::int32_t* sums) {
        for (int x = 0; x < width; x += Lanes) {
            Block* const columns = reinterpret_cast<Block*>(sums) + x;
            Unrolled<4>([&](int part) {
                Interleave<Lanes, Simd::ZipLow32, Simd::ZipHigh32>(
                    [&](int row) { return Simd::Load(lines + (part * Lanes + row) * SliceBytes + x); },
                    [&](int column, Vector v) { columns[column].Part[part] = InTwoParts(v); });
            });
        }
    }

    // In two steps, each of which fits eight registers.
    static void TransposeBytes(const ByteVector* columns, BasicPlane<std::uint8_t> target) {
        Vector halfway[Lanes][4];
        Unrolled<Lanes>([&](int group) {
            Interleave<4, Simd::ZipLow8, Simd::ZipHigh8>([&](int i) { return columns[group + i * Lanes]; },
                                                         [&](int i, Vector v) { halfway[group][i] = v; });
        });
        Unrolled<4>([&](int part) {
            Interleave<Lanes, Simd::ZipLow8, Simd::ZipHigh8>(
                [&](int group) { return halfway[group][part]; },
                [&](int row, Vector v) { Simd::Store(target.Row(part * Lanes + row), v); });
        });
    }
};

}  // namespace
}  // namespace framclip
