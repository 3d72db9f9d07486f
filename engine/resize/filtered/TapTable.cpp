/*
 * Flattens the clusters of one axis into arrays with a fixed number of taps per target sample.
 * AxisTables tests for identity before it pads the clusters, because padding changes their number,
 * and then builds one table for pixels and two for chroma from the even and the odd clusters. The
 * views are bare pointers into its vectors, so they last only as long as the object.
 */
#include "engine/resize/filtered/TapTable.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace framclip {
namespace {

bool IsIdentity(const TMappingTable& clusters, int sourceLength) {
    int pos = 0;
    const auto copiesItsPixel = [&](const TCluster& cluster) {
        return cluster.size() == 1 && cluster[0] == TClusterEntry{pos++, FullWeight};
    };
    return std::ssize(clusters) == sourceLength && std::ranges::all_of(clusters, copiesItsPixel);
}

// Every second cluster, pointed at the chroma samples of its pixels.
TMappingTable ChromaClusters(const TMappingTable& clusters, std::size_t first, int chromaLength) {
    TMappingTable chroma;
    for (std::size_t index = first; index < clusters.size(); index += 2) {
        // Two neighbours can land on one chroma sample: 4 and 5 both become 2. The limit matters
        // when the chroma length is rounded down: of 5 pixels with 2 chroma samples, the last
        // would otherwise read sample 2.
        for (TClusterEntry& entry : chroma.emplace_back(clusters[index]))
            entry.Pos = std::min(entry.Pos / 2, chromaLength - 1);
    }
    return chroma;
}

}  // namespace

// `count` must be at least 1. First taps at 3, 4 and 6 with 4 taps each give samples 3 to 9, a
// count of 6 - 3 + 4 = 7.
SourceSpan SpanOf(const Taps& taps, int first, int count) {
    const auto [lowest, highest] = std::ranges::minmax(std::span(taps.First + first, count));
    return {lowest, highest - lowest + taps.Count};
}

AxisTables::AxisTables(TMappingTable clusters, int sourceLength, int chromaLength)
    : FIsIdentity(IsIdentity(clusters, sourceLength)) {
    if (clusters.size() % 2 != 0)
        clusters.push_back(clusters.back());
    FPixels = {clusters, sourceLength};
    FEvenChroma = {ChromaClusters(clusters, 0, chromaLength), chromaLength};
    FOddChroma = {ChromaClusters(clusters, 1, chromaLength), chromaLength};
}

AxisTaps AxisTables::View() const {
    return {FPixels.View(), FEvenChroma.View(), FOddChroma.View(), FIsIdentity};
}

// Entries must ascend by position, since the first and last ones give the width of a cluster. The
// widest cluster sets the tap count for all.
AxisTables::Table::Table(const TMappingTable& clusters, int sourceLength) {
    for (const TCluster& cluster : clusters)
        FCount = std::max(FCount, cluster.back().Pos - cluster.front().Pos + 1);

    FWeights.resize(clusters.size() * FCount);
    std::int16_t* weights = FWeights.data();
    for (const TCluster& cluster : clusters) {
        std::int64_t magnitude = 0;
        for (const TClusterEntry& entry : cluster)
            magnitude += std::abs(std::int64_t{entry.Weight});
        if (magnitude >= WeightMagnitudeLimit)
            throw std::invalid_argument("The weights of the resampling filter are too large");
        // Near the end the window moves left so that its taps all exist: with 10 samples and 4
        // taps, a cluster from 8 starts at 6 and its weights go to taps 2 and 3. Weights are
        // added, not assigned, because chroma clusters can repeat a position.
        const int first = FFirst.emplace_back(std::min(cluster.front().Pos, sourceLength - FCount));
        for (const TClusterEntry& entry : cluster)
            weights[entry.Pos - first] += entry.Weight;
        weights += FCount;
    }

    // The high word is the weight shifted by LowPartBits, the low word the weight itself: 3
    // becomes 0x00300003. Without the mask, the sign bits of a negative weight would overwrite the
    // high word.
    for (const int weight : FWeights)
        FTwoPartWeights.push_back(weight << (16 + LowPartBits) | (weight & 0xFFFF));
}

}  // namespace framclip
