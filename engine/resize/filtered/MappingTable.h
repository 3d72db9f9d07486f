// Which source pixels make up each target pixel along one axis, and with what weights.
#pragma once

#include <vector>

#include "engine/base/Modes.h"

namespace framclip {

// Weights are in units of 1/256.
inline constexpr int WeightBits = 8;
inline constexpr int FullWeight = 1 << WeightBits;

struct TClusterEntry {
    int Pos;
    int Weight;

    bool operator==(const TClusterEntry&) const = default;
};

// The contributors to one target pixel, in rising position. Never empty.
using TCluster = std::vector<TClusterEntry>;
// A cluster for each target pixel.
using TMappingTable = std::vector<TCluster>;

// The first and the last target pixel sit on the first and the last source pixel. Every cluster sums to
// FullWeight. Contributors beyond an edge are moved onto it, so positions repeat there. Both lengths
// are positive.
TMappingTable BuildMappingTable(ResizeMethod filter, int sourceLength, int targetLength);

// Drops the weights that are 0 and leaves one entry for each position. At the fast level it also drops
// the weights of magnitude 1 and 2, and does not make up for them.
void PruneAndMerge(TMappingTable& table, QualityLevel quality);

}  // namespace framclip
