// Where the samples of a block lie in each YUV layout: a Macropixel order, Planar or Nv12.
#pragma once

#include <type_traits>

#include "engine/kernels/Blocks.h"
#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

struct Planar {};  // YV12, IYUV and I420: a view knows which plane is which.
struct Nv12 {};

template <class Layout>
constexpr bool IsPlanar = std::is_same_v<Layout, Planar>;
template <class Layout>
constexpr bool IsPacked = !IsPlanar<Layout> && !std::is_same_v<Layout, Nv12>;

// How many rows share their chroma in the coarsest of these layouts.
template <class... Layouts>
constexpr int ChromaRows = (IsPacked<Layouts> && ...) ? 1 : 2;

template <class Layout, class Byte>
Byte& LumaAt(const Strip<Byte>& strip, int row, int x) {
    if constexpr (IsPacked<Layout>)
        return strip.Rows[row][2 * x + Layout::Y0];
    else
        return strip.Rows[row][x];
}

// For chroma `x` is even.
template <class Layout, class Byte>
Byte& UAt(const Strip<Byte>& strip, int row, int x) {
    if constexpr (IsPacked<Layout>)
        return strip.Rows[row][2 * x + Layout::U];
    else
        return strip.U[IsPlanar<Layout> ? x >> 1 : x];
}

template <class Layout, class Byte>
Byte& VAt(const Strip<Byte>& strip, int row, int x) {
    if constexpr (IsPacked<Layout>)
        return strip.Rows[row][2 * x + Layout::V];
    else
        return IsPlanar<Layout> ? strip.V[x >> 1] : strip.U[x + 1];
}

}  // namespace
}  // namespace framclip
