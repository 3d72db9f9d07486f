// A mapping table in the form that the passes read: every target sample has the same number of taps, on
// consecutive source samples that all exist. Taps that its cluster lacks have the weight 0.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/resize/filtered/MappingTable.h"

namespace framclip {

// A sum of the first pass has up to 20 bits, too many for a 16-bit multiply. The vector passes keep it in
// two parts, a word with its low LowPartBits bits and a word with the rest, so that one multiply-add with
// the words (weight, weight << LowPartBits) gives the exact product. Both fit while the magnitudes of a
// cluster's weights sum to less than WeightMagnitudeLimit, which the tables check; the filters stay below
// half of that.
inline constexpr int LowPartBits = 4;
inline constexpr int WeightMagnitudeLimit = 1 << (15 - LowPartBits);

struct Taps {
    int Count = 0;                                 // For each target sample.
    const int* First = nullptr;                    // The source sample under each target sample's first tap.
    const std::int16_t* Weights = nullptr;         // Count for each target sample.
    const std::int32_t* TwoPartWeights = nullptr;  // The same, each as the two words above.
};

// Consecutive source samples.
struct SourceSpan {
    int First;
    int Count;
};

// What target samples `first` up to `first + count` read.
SourceSpan SpanOf(const Taps& taps, int first, int count);

// Chroma has no clusters of its own. It is filtered as if each sample were repeated for both pixels that
// share it, which gives a result for the even and for the odd pixel of each target pair.
struct AxisTaps {
    Taps Pixels;  // Padded to whole pairs by repeating the last pixel.
    Taps EvenChroma;
    Taps OddChroma;
    bool IsIdentity = false;  // Every target pixel is the source pixel in its place.
};

// Owns the taps of one axis.
class AxisTables {
public:
    // The source has `chromaLength` chroma samples along the axis, at least 1. Throws std::invalid_argument
    // for a cluster whose weights the vector passes cannot hold.
    AxisTables(TMappingTable clusters, int sourceLength, int chromaLength);

    AxisTaps View() const;

private:
    class Table {
    public:
        Table() = default;
        Table(const TMappingTable& clusters, int sourceLength);

        Taps View() const { return {FCount, FFirst.data(), FWeights.data(), FTwoPartWeights.data()}; }

    private:
        int FCount = 0;
        std::vector<int> FFirst;
        std::vector<std::int16_t> FWeights;
        std::vector<std::int32_t> FTwoPartWeights;
    };

    Table FPixels, FEvenChroma, FOddChroma;
    bool FIsIdentity;
};

}  // namespace framclip
