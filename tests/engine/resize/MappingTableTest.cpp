/*
 * Checks the tables that list, for each target pixel, the source positions to add up and their
 * weights in 1/256. Some clusters are compared with values worked out by hand, and twenty filters
 * are covered by one checksum each over several size ratios. Further tests cover the pruning of
 * small weights, independence from the caller's FPU mode, and the bound on weight sizes that the
 * vector passes rely on.
 */
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/resize/filtered/MappingTable.h"
#include "engine/resize/filtered/TapTable.h"

namespace framclip {

void PrintTo(const TClusterEntry& entry, std::ostream* out) {
    *out << '(' << entry.Pos << ", " << entry.Weight << ')';
}

namespace {

using enum ResizeMethod;

// Relies on the twenty filters having consecutive codes from NearestNeighbor on; reordering them
// would pair filters with the wrong checksums.
ResizeMethod Filter(int index) {
    return static_cast<ResizeMethod>(static_cast<int>(NearestNeighbor) + index);
}

// Takes the table by value, so one input can be pruned at both qualities.
TMappingTable Pruned(TMappingTable table, QualityLevel quality) {
    PruneAndMerge(table, quality);
    return table;
}

// Depends on the order of entries as well as their values; from 0, the entry (1, 110) gives (0 *
// 31 + 1) * 31 + 110 = 141. Unsigned arithmetic makes overflow and negative weights well defined.
std::uint32_t ChecksumOf(ResizeMethod filter) {
    std::uint32_t sum = 0;
    for (const auto& [from, to] : {std::pair{576, 404}, {720, 1920}, {21, 41}, {720, 56}}) {
        for (const TCluster& cluster : BuildMappingTable(filter, from, to)) {
            for (const TClusterEntry& entry : cluster)
                sum = (sum * 31 + entry.Pos) * 31 + entry.Weight;
        }
    }
    return sum;
}

TEST(MappingTable, HasTheHandWorkedClusters) {
    // The end pixels of source and target coincide, so the step is 3 / 7. Target pixel 1 lies at
    // 0.43 and gets 0.57 * 256 = 146 from pixel 0 and 110 from pixel 1.
    EXPECT_EQ(BuildMappingTable(BiLinear, 4, 8), (TMappingTable{{{0, 256}},
                                                                {{0, 146}, {1, 110}},
                                                                {{0, 37}, {1, 219}},
                                                                {{1, 183}, {2, 73}},
                                                                {{1, 73}, {2, 183}},
                                                                {{2, 219}, {3, 37}},
                                                                {{2, 110}, {3, 146}},
                                                                {{3, 256}}}));
    // Shrinking by a step of 3 widens the filter to ninths: 28, 57, 85, 57, 28. The missing 1 goes
    // to the centre, making 86, and positions left of the edge become 0.
    EXPECT_EQ(BuildMappingTable(BiLinear, 4, 2)[0], (TCluster{{0, 28}, {0, 57}, {0, 86}, {1, 57}, {2, 28}}));
    EXPECT_EQ(BuildMappingTable(Lanczos3, 5, 10)[1],
              (TCluster{{0, 7}, {0, -37}, {0, 177}, {1, 136}, {2, -32}, {3, 5}}));
    // Halfway between two pixels.
    EXPECT_EQ(BuildMappingTable(NearestNeighbor, 2, 3)[1], (TCluster{{0, 256}}));

    EXPECT_EQ(BuildMappingTable(Lanczos8, 7, 1), (TMappingTable{{{3, 256}}}));
    EXPECT_EQ(BuildMappingTable(Lanczos8, 1, 2), (TMappingTable{{{0, 256}}, {{0, 256}}}));
    // At a step of 1000 even the peak, 256 / 1000, rounds to nothing, so one entry takes the full
    // weight. At 300 the weights reach one half up to 124 pixels away, hence 2 * 124 + 1 entries.
    EXPECT_EQ(BuildMappingTable(BiLinear, 10001, 11)[0], (TCluster{{0, 256}}));
    EXPECT_EQ(BuildMappingTable(BiLinear, 3001, 11)[5].size(), 249u);
}

// The sums come from a separate evaluation of the formulas in double precision.
TEST(MappingTable, EveryFilterGivesTheSameWeightsInEveryBuild) {
    constexpr std::uint32_t Checksums[] = {0xB45C585E, 0xDF472D52, 0x78F41D84, 0x8FE1A691, 0x1AB19AED,
                                           0xDE935965, 0x52A8A9D4, 0xAED286D6, 0x9D412D34, 0xDE935965,
                                           0x0290AD0A, 0xBF79D161, 0xA9AABC00, 0x1AB19AED, 0xF785171B,
                                           0x52A8A9D4, 0x5F2182D0, 0x24012452, 0xC08C773A, 0xAF110A16};
    for (int index = 0; index < 20; ++index)
        EXPECT_EQ(ChecksumOf(Filter(index)), Checksums[index]) << "filter " << index;
}

TEST(MappingTable, IgnoresAndKeepsTheHostsFpuMode) {
    const std::uint32_t expected = ChecksumOf(Lanczos3);
    // Bits 8 and 9 clear mean single precision, bits 10 and 11 set mean truncation, and the low
    // six bits mask the exceptions.
    const std::uint16_t singleAndTruncating = 0x0C7F;
    std::uint16_t before, after;
    asm volatile("fnstcw %0; fldcw %1" : "=m"(before) : "m"(singleAndTruncating) : "memory");
    const std::uint32_t actual = ChecksumOf(Lanczos3);
    // Reads the mode the tables left behind and restores the original before any check runs, so a
    // failure cannot affect later tests.
    asm volatile("fnstcw %0; fldcw %1" : "=m"(after) : "m"(before) : "memory");
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(after, singleAndTruncating);
}

TEST(MappingTable, PrunesBeforeItMergesAndNeverEmptiesACluster) {
    const TMappingTable table = {{{0, 2}, {0, 2}, {0, 100}, {1, 0}, {2, 157}, {3, -3}, {4, -2}},
                                 {{5, 1}, {6, 2}, {7, 1}}};
    // High drops just the zero weight and merges 2 + 2 + 100 at position 0.
    EXPECT_EQ(Pruned(table, QualityLevel::High)[0], (TCluster{{0, 104}, {2, 157}, {3, -3}, {4, -2}}));
    // Fast drops weights of size 2 or less before merging, so the two 2s are lost instead of
    // adding up to 4. The second cluster would vanish; its largest entry stays, with 256.
    EXPECT_EQ(Pruned(table, QualityLevel::Fast), (TMappingTable{{{0, 100}, {2, 157}, {3, -3}}, {{6, 256}}}));
}

// Rounding inflates the weights most where they are all about 1/2.
TEST(MappingTable, WeightsStayWithinWhatTheVectorPassesHold) {
    for (int index = 0; index < 20; ++index) {
        for (int length = 2; length < 1400; length += length / 8 + 1) {
            const TMappingTable table = BuildMappingTable(Filter(index), length, 3);
            // Sums absolute values, because a partial sum can grow to that size before weights of
            // opposite sign cancel.
            int magnitude = 0;
            for (const TClusterEntry& entry : table[1])
                magnitude += std::abs(entry.Weight);
            ASSERT_LT(magnitude, WeightMagnitudeLimit / 2) << "filter " << index << " from " << length;
        }
    }
}

// Weights that cancel out still count by their size.
TEST(MappingTable, TapsRefuseWeightsTooLargeForTheVectorPasses) {
    // The weights add up to 256, but their sizes add up to 2 * positive - 256. The two calls below
    // thus land just under the limit and exactly on it.
    const auto taps = [](int positive) {
        return AxisTables({{{0, 256}}, {{0, positive}, {1, 256 - positive}}}, 2, 1);
    };
    EXPECT_NO_THROW(taps((WeightMagnitudeLimit - 1 + 256) / 2));
    EXPECT_THROW(taps((WeightMagnitudeLimit + 256) / 2), std::invalid_argument);
}

}  // namespace
}  // namespace framclip
