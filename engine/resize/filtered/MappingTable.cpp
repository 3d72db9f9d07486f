/*
 * Turns one axis of a resize into integer weights on source pixels. BuildMappingTable sets lengths
 * of 1 apart, then samples the filter around the source point under each target pixel.
 * PruneAndMerge works later on the finished table, and relies on clusters that are not empty and
 * rise in position.
 */
#include "engine/resize/filtered/MappingTable.h"

#include <algorithm>
#include <cmath>

#include "engine/resize/filtered/ResamplingFilters.h"
#include "engine/resize/filtered/SinglePrecision.h"

namespace framclip {
namespace {

// `squeeze` is 1 when enlarging. When shrinking it is the scale: the filter grows wider and lower by it.
TCluster BuildCluster(const ResamplingFilter& filter, Extended centre, Extended reach, Extended squeeze,
                      int sourceLength) {
    TCluster cluster;
    int sum = 0;
    const int last = static_cast<int>(std::ceil(centre + reach));
    for (int pos = static_cast<int>(std::floor(centre - reach)); pos <= last; ++pos) {
        const Extended value = filter.Function(ToSingle((centre - pos) * squeeze));
        if (const int weight = std::lrint(value * FullWeight * squeeze); weight != 0) {
            cluster.push_back({std::clamp(pos, 0, sourceLength - 1), weight});
            sum += weight;
        }
    }
    // A reduction can be so strong that every weight rounds to 0.
    if (cluster.empty())
        return {{static_cast<int>(centre), FullWeight}};
    // Rounding can leave the sum off 256, and the lower middle entry takes the difference: 85, 85,
    // 85 becomes 85, 86, 85.
    cluster[(cluster.size() - 1) / 2].Weight += FullWeight - sum;
    return cluster;
}

// Out of line, so that none of its arithmetic can move out of the caller's precision scope.
[[gnu::noinline]] TMappingTable BuildClusters(const ResamplingFilter& filter, int sourceLength,
                                              int targetLength) {
    // Ends map to ends, hence the 1 taken from both: 5 pixels to 3 gives scale 0.5, step 2 and
    // centres 0, 2, 4. A length of 1 would divide by zero, so the caller keeps it out.
    const Extended scale = ToSingle(Extended(targetLength - 1) / (sourceLength - 1));
    const Extended step = ToSingle(1 / scale);
    const Extended reach = scale < 1 ? ToSingle(filter.Radius * step) : filter.Radius;
    TMappingTable table(targetLength);
    for (int index = 0; index < targetLength; ++index)
        table[index] =
            BuildCluster(filter, ToSingle(index * step), reach, std::min(scale, 1.0L), sourceLength);
    return table;
}

void Prune(TCluster& cluster, int leastWeight) {
    const int largest = std::ranges::max(cluster, {}, &TClusterEntry::Weight).Pos;
    std::erase_if(cluster, [=](TClusterEntry entry) { return std::abs(entry.Weight) < leastWeight; });
    if (cluster.empty())
        cluster = {{largest, FullWeight}};
}

void DeleteClusterEntry(TCluster& cluster, std::size_t index) {
    cluster.erase(cluster.begin() + index);
}

void Merge(TCluster& cluster) {
    // From the back, so that an erase shifts only entries already visited. Weights 10, 20, 30 on
    // one position become 10, 50 and then 60.
    for (std::size_t index = cluster.size() - 1; index > 0; --index) {
        if (cluster[index].Pos == cluster[index - 1].Pos) {
            cluster[index - 1].Weight += cluster[index].Weight;
            DeleteClusterEntry(cluster, index);
        }
    }
}

}  // namespace

TMappingTable BuildMappingTable(ResizeMethod filter, int sourceLength, int targetLength) {
    const ResamplingFilter& shape = FilterOf(filter);
    if (sourceLength == 1 || targetLength == 1)
        return TMappingTable(targetLength, {{sourceLength / 2, FullWeight}});
    const ExtendedPrecisionScope precision;
    return BuildClusters(shape, sourceLength, targetLength);
}

void PruneAndMerge(TMappingTable& table, QualityLevel quality) {
    for (TCluster& cluster : table) {
        // Pruning comes first, so weights that share an edge pixel are judged singly: at the fast
        // level two of 2 are both lost, though merged they would make 4.
        Prune(cluster, quality == QualityLevel::Fast ? 3 : 1);
        Merge(cluster);
    }
}

}  // namespace framclip
