/*
 * Grows a tree of colour cubes pixel by pixel and reads a palette from its leaves. Each pixel
 * walks down from the root, creating missing nodes, and adds its channels to the leaf where it
 * ends; too many leaves set off merges. Nodes come from a fixed pool, and one Next link serves
 * both the reducible and the free lists, so a node may be in only one list at a time. The tree
 * survives ProcessImage, so later frames add to it until Clear.
 */
#include "engine/palette/Octree.h"

#include <utility>

#include "engine/kernels/Pixels.h"

namespace framclip {
namespace {

// Bit i of a byte moved to bit 3 i.
constexpr auto SpreadBits = [] {
    std::array<std::uint32_t, 256> spread{};
    // Each value builds on its half, which is already done: 5 gives spread[2] << 3 | 1 = 8 * 8 + 1
    // = 65, that is bits 0 and 6.
    for (unsigned value = 1; value < spread.size(); ++value)
        spread[value] = spread[value / 2] << 3 | value % 2;
    return spread;
}();

// The children that lead to a colour: three bits (blue, green, red) for each level, from bit 31 down.
std::uint32_t PathTo(std::uint32_t color) {
    return SpreadBits[BlueOf(color)] << 10 | SpreadBits[GreenOf(color)] << 9 | SpreadBits[RedOf(color)] << 8;
}

void Push(TOctreeNode*& list, TOctreeNode* node) {
    node->Next = std::exchange(list, node);
}

TOctreeNode* Pop(TOctreeNode*& list) {
    return std::exchange(list, list->Next);
}

void GetPaletteColors(const TOctreeNode* node, Palette& palette, int& index) {
    if (!node)
        return;
    if (node->IsLeaf) {
        // The count is not zero: a new leaf gets its pixel at once, and a merged one had at least
        // one child.
        const auto mean = [&](std::uint64_t sum) { return int(sum / node->PixelCount); };
        palette[index++] = MakePixel(mean(node->BlueSum), mean(node->GreenSum), mean(node->RedSum));
        return;
    }
    for (const TOctreeNode* child : node->Child)
        GetPaletteColors(child, palette, index);
}

}  // namespace

void TColorQuantizer::Clear() {
    // The nodes themselves need no wiping, because CreateNode resets each one that it hands out.
    FTree = nullptr;
    FLeafCount = 0;
    FReducibleNodes = {};
    FNodesTaken = 0;
    FFreeNodes = nullptr;
}

TOctreeNode* TColorQuantizer::CreateNode(int level) {
    TOctreeNode* const node = FFreeNodes ? Pop(FFreeNodes) : &FNodes[FNodesTaken++];
    *node = {.IsLeaf = level == ColorBits};
    if (node->IsLeaf)
        ++FLeafCount;
    else
        Push(FReducibleNodes[level], node);
    return node;
}

inline void TColorQuantizer::AddColor(std::uint32_t color) {
    TOctreeNode* node = FTree;
    std::uint32_t path = PathTo(color);
    // A merged leaf ends the walk early, so its cube takes in later colours without splitting
    // again.
    for (int level = 1; !node->IsLeaf; ++level, path <<= 3) {
        TOctreeNode*& child = node->Child[path >> 29];
        if (!child)
            child = CreateNode(level);
        node = child;
    }
    ++node->PixelCount;
    node->RedSum += RedOf(color);
    node->GreenSum += GreenOf(color);
    node->BlueSum += BlueOf(color);
}

// The node comes from the deepest level that has inner nodes, so all its children are leaves.
void TColorQuantizer::ReduceTree() {
    int level = ColorBits - 1;
    // This stops at the root at the latest: with more than 256 leaves, the root is still an inner
    // node.
    while (!FReducibleNodes[level])
        --level;
    TOctreeNode& node = *Pop(FReducibleNodes[level]);
    for (TOctreeNode* const child : std::exchange(node.Child, {})) {
        if (!child)
            continue;
        node.PixelCount += child->PixelCount;
        node.RedSum += child->RedSum;
        node.GreenSum += child->GreenSum;
        node.BlueSum += child->BlueSum;
        Push(FFreeNodes, child);
        --FLeafCount;
    }
    node.IsLeaf = true;
    ++FLeafCount;
}

void TColorQuantizer::ProcessImage(const ConstFrameView& pixels) {
    if (!FTree)
        FTree = CreateNode(0);
    for (int y = 0; y < pixels.Height; ++y) {
        const std::uint8_t* const row = pixels.Pixels.Row(y);
        for (int x = 0; x < pixels.Width; ++x) {
            AddColor(Rgb32::Load(row + 4 * x));
            // Merging a node with a single child leaves the leaf count as it was, so one merge may
            // not be enough. Two children bring 257 down to 256.
            while (FLeafCount > MaxColors)
                ReduceTree();
        }
    }
}

Palette TColorQuantizer::GetColorTable() const {
    Palette palette;
    palette.fill(PaletteFill);
    int index = 0;
    GetPaletteColors(FTree, palette, index);
    return palette;
}

}  // namespace framclip
