// The octree that finds the 256 colours which suit a picture.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Frame.h"

namespace framclip {

// What a palette holds where it has no colour.
inline constexpr std::uint32_t PaletteFill = 0xFFFFFFFF;

// A cube of colours. A leaf sums the pixels that fall into it; any other node halves it along each axis.
struct TOctreeNode {
    bool IsLeaf = false;
    TOctreeNode* Next = nullptr;  // In the reducible nodes of its level, or in the free nodes.
    std::array<TOctreeNode*, 8> Child{};
    // 32 bits would overflow in a bright frame of 17 million pixels.
    std::uint64_t PixelCount = 0, RedSum = 0, GreenSum = 0, BlueSum = 0;
};

// Gives every colour a leaf of its own, and merges the newest of the smallest cubes whenever there are
// more leaves than a palette has entries. It never allocates.
class TColorQuantizer {
public:
    TColorQuantizer() = default;
    TColorQuantizer(const TColorQuantizer&) = delete;
    TColorQuantizer& operator=(const TColorQuantizer&) = delete;

    void Clear();
    // Adds the pixels of a 32-bit frame to those seen so far. Their order decides what is merged.
    void ProcessImage(const ConstFrameView& pixels);
    // The mean colour of each leaf, depth first and with a fourth byte of 0; then PaletteFill.
    Palette GetColorTable() const;

private:
    static constexpr int MaxColors = std::tuple_size_v<Palette>;
    static constexpr int ColorBits = 8;  // Also the level of the deepest leaves; the root's is 0.
    // The root, and a whole branch for each leaf, of which there is at worst one too many.
    static constexpr int MaxNodes = 1 + (MaxColors + 1) * ColorBits;

    void AddColor(std::uint32_t color);
    void ReduceTree();
    TOctreeNode* CreateNode(int level);

    TOctreeNode* FTree = nullptr;
    int FLeafCount = 0;
    std::array<TOctreeNode*, ColorBits> FReducibleNodes{};  // The inner nodes of each level, newest first.

    std::array<TOctreeNode, MaxNodes> FNodes;
    int FNodesTaken = 0;
    TOctreeNode* FFreeNodes = nullptr;  // Taken, and given back by a merge.
};

}  // namespace framclip
