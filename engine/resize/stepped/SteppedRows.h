// How each layout is written along a walk.
#pragma once

#include <cstring>

#include "engine/kernels/Pixels.h"
#include "engine/resize/stepped/Walks.h"

namespace framclip {
namespace {

// Writes the first plane with `Row::Write`. A row that repeats the one before it is copied.
template <class Walk, class Row>
void WalkRows(const SteppedJob& job, int first, int end) {
    const auto target = job.Target.Plane(0);
    int lastRead = -1;
    for (int y = first; y < end; ++y) {
        const Walk walk(job, y);
        if (!Walk::Blends && walk.RowA == lastRead) {
            std::memcpy(target.Row(y), target.Row(y - 1), target.RowBytes);
        } else {
            const SourceRows rows{job.Source.Pixels.Row(walk.RowA), job.Source.Pixels.Row(walk.RowB)};
            Row::Write(job, rows, target.Row(y), job.Target.Width, walk);
        }
        lastRead = walk.RowA;
    }
}

// Pixels of `Bytes` bytes, as they are.
template <int Bytes>
struct CopiedRow {
    template <class Walk>
    static void Write(const SteppedJob&, SourceRows rows, std::uint8_t* to, int width, Walk walk) {
#pragma GCC unroll 4
        for (int x = 0; x < width; ++x)
            std::memcpy(to + x * Bytes, rows.A + walk.Next().Column * Bytes, Bytes);
    }
};

// Reads the byte at `Offset` in a group of `Bytes` bytes that `Pixels` pixels share.
template <int Bytes, int Offset = 0, unsigned Pixels = 1>
struct ByteOfGroup {
    unsigned operator()(const std::uint8_t* row, unsigned column) const {
        return row[column / Pixels * Bytes + Offset];
    }
};

// A pair of pixels gets the mean of their chroma, rounded down.
template <class Tap, class Sample>
std::uint8_t ChromaOfPair(const Tap& left, const Tap& right, SourceRows rows, Sample sample) {
    return (left.Of(rows, sample) + right.Of(rows, sample)) >> 1;
}

template <class Order>
struct MacropixelRow {
    template <class Walk>
    static void Write(const SteppedJob&, SourceRows rows, std::uint8_t* to, int width, Walk walk) {
        constexpr ByteOfGroup<2, Order::Y0> Luma;
        constexpr ByteOfGroup<4, Order::U, 2> U;
        constexpr ByteOfGroup<4, Order::V, 2> V;
        constexpr int Black = 16;  // For the pixel that an odd width lacks.
        for (int x = 0; x < width; x += 2, to += 4) {
            const bool paired = x + 1 < width;
            const auto left = walk.Next();
            const auto right = paired ? walk.Next() : left;
            const std::uint32_t macropixel = left.Of(rows, Luma) << 8 * Order::Y0 |
                                             (paired ? right.Of(rows, Luma) : Black) << 8 * Order::Y1 |
                                             ChromaOfPair(left, right, rows, U) << 8 * Order::U |
                                             ChromaOfPair(left, right, rows, V) << 8 * Order::V;
            StoreAs(to, macropixel);
        }
    }
};

// Each chroma row follows the walk of the second of its luma rows. `Bytes` is 2 where U and V interleave.
template <class Walk, class LumaRow, int Bytes>
void Walk420(const SteppedJob& job, int first, int end) {
    WalkRows<Walk, LumaRow>(job, first, end);
    const int lastChromaRow = job.Source.Height / 2 - 1;
    if (lastChromaRow < 0)
        return;
    const auto chromaRow = [&](int lumaRow) {
        return lumaRow / 2 < lastChromaRow ? lumaRow / 2 : lastChromaRow;
    };
    constexpr int OffsetV = Bytes - 1;
    const int width = job.Target.Width;
    for (int y = first + 1; y < end; y += 2) {
        Walk walk(job, y);
        const int a = chromaRow(walk.RowA);
        const int b = chromaRow(walk.RowB);
        const SourceRows fromU{job.Source.U.Row(a), job.Source.U.Row(b)};
        const SourceRows fromV{job.Source.V.Row(a), job.Source.V.Row(b)};
        std::uint8_t* toU = job.Target.U.Row(y / 2);
        std::uint8_t* toV = job.Target.V.Row(y / 2) + OffsetV;
        for (int x = 0; x < width; x += 2, toU += Bytes, toV += Bytes) {
            const auto left = walk.Next();
            const auto right = x + 1 < width ? walk.Next() : left;
            *toU = ChromaOfPair(left, right, fromU, ByteOfGroup<Bytes, 0, 2>{});
            *toV = ChromaOfPair(left, right, fromV, ByteOfGroup<Bytes, OffsetV, 2>{});
        }
    }
}

}  // namespace
}  // namespace framclip
