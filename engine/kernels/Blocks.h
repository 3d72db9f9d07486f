// The walk behind the conversions. An algorithm says how to convert one block of pixels, and
// Blockwise makes of that a kernel for frames of any size, stride and alignment.
#pragma once

#include <cstdint>

#include "engine/kernels/Kernel.h"

namespace framclip {

// The one or two rows that a block lies in, and in 4:2:0 the chroma row that they share.
template <class Byte>
struct Strip {
    Byte* Rows[2];
    Byte* U;
    Byte* V;
    const Palette* Colors;
};

using SourceStrip = Strip<const std::uint8_t>;
using TargetStrip = Strip<std::uint8_t>;

// Converts the block that starts at column `x`, and touches no byte of any other.
using BlockStep = void (*)(const SourceStrip& source, const TargetStrip& target, int x);

inline constexpr int MaxBlockWidth = 16;

// Runs `blocks`, which takes only whole blocks, over a frame of any size. What is left over at the right
// and at the end goes through a small padded copy, and so gets the same arithmetic as the rest.
void ConvertInBlocks(Kernel blocks, Size block, const ConstFrameView& source, const FrameView& target);

namespace {

// An unrolled loop over the rows of a block.
template <int Rows>
void ForEachRow(auto work) {
    work(0);
    if constexpr (Rows == 2)
        work(1);
}

template <int Rows, class Byte>
Strip<Byte> StripAt(const BasicFrameView<Byte>& frame, int y) {
    return {{frame.Pixels.Row(y), frame.Pixels.Row(y + Rows - 1)},
            frame.U.Row(y / 2),
            frame.V.Row(y / 2),
            frame.Colors};
}

template <class Simd, int Columns, int Rows, BlockStep Step>
[[gnu::flatten]] void WholeBlocks(ConstFrameView source, FrameView target) {
    const int width = source.Width;
    for (int y = 0; y < source.Height; y += Rows) {
        const SourceStrip from = StripAt<Rows>(source, y);
        const TargetStrip to = StripAt<Rows>(target, y);
        for (int x = 0; x < width; x += Columns)
            Step(from, to, x);
    }
    Simd::Finish();
}

template <class Simd, int Columns, int Rows, BlockStep Step>
void Blockwise(ConstFrameView source, FrameView target) {
    static_assert(MaxBlockWidth % Columns == 0);
    ConvertInBlocks(WholeBlocks<Simd, Columns, Rows, Step>, {Columns, Rows}, source, target);
}

}  // namespace
}  // namespace framclip
