/*
 * Checks the filtered resizer against a slow, direct evaluation of the same sums. Reference builds
 * its weight tables with BuildMappingTable and PruneAndMerge, filters the source in plain integer
 * arithmetic, and then compares stored samples, so the expected values cover the rounding and
 * packing of each format too. Resized runs the real code for a chosen instruction set and hands
 * the frame back for comparison. The later tests cover what the definition leaves open: windows,
 * thread pools, the order in which chroma is averaged, the alpha byte, extreme sizes, refusals and
 * the choice of kernel.
 */
#include <algorithm>

#include "engine/base/WorkerPool.h"
#include "engine/palette/ColorQuantization.h"
#include "engine/resize/filtered/FilteredResizer.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using ResizeMethod::NearestNeighbor, ResizeMethod::BiLinear, ResizeMethod::Spline, ResizeMethod::Hermite,
    ResizeMethod::Bicubic, ResizeMethod::Gaussian, ResizeMethod::Mitchell, ResizeMethod::Lanczos3,
    ResizeMethod::Lanczos8;
using Samples = std::array<int, 4>;

// Filled by position in the tables below, so the order of the fields matters; a row that omits the
// last one runs at High.
struct Case {
    ResizeMethod Filter;
    Size From, To;
    QualityLevel Quality = QualityLevel::High;
};

// Rows are numbered as the tables number them.
FrameLayout LayoutOf(FormatCode format, Size size) {
    // The fourth field is the top-down flag: YUV frames start with the top row, RGB frames with
    // the bottom one.
    return {format, size.Width, size.Height, IsYUVFormat(format)};
}

// The palette has to be set before the inverse map is built from it. Each run gets a new store,
// because a lookup can depend on the lookups before it and two runs are comparable only from the
// same starting state.
std::unique_ptr<TOctreePalette> StoreOf(const Palette& colors) {
    auto store = std::make_unique<TOctreePalette>();
    store->SetPalette(colors);
    store->BuildInverseMap();
    return store;
}

TestFrame Resized(const Case& c, const TestFrame& source, const Execution& execution, bool alpha = true) {
    TestFrame target(LayoutOf(source.Layout().Format, c.To));
    // The temporary store lives until the end of this whole statement, so the raw pointer stays
    // valid throughout Resize.
    FilteredResizer(c.Filter, c.From, c.To, c.Quality)
        .Resize(source.View(), target.View(), alpha, StoreOf(source.Colors).get(), execution);
    // MMX registers overlay the x87 stack. A kernel that returned without clearing the MMX state
    // would spoil later floating-point work, far from its cause, so each run is checked here.
    EXPECT_TRUE(FpuIsUsable());
    return target;
}

// The definition: every target pixel is a double sum over its two clusters.
class Reference {
public:
    // Filters vertically first, over the full source width, and then horizontally over that line.
    // Both weights are in 1/256, so a sum is scaled by 65536: a flat 200 gives 200 * 256 * 256 =
    // 13107200, which shifts back to 200.
    Reference(const Case& c, const TestFrame& source) : FFormat(source.Layout().Format), FSize(c.To) {
        TMappingTable columns = BuildMappingTable(c.Filter, c.From.Width, c.To.Width);
        // A target of one row uses the first row of a two-row table, not the table for a single
        // row, which would just pick the middle source row.
        TMappingTable rows = BuildMappingTable(c.Filter, c.From.Height, std::max(c.To.Height, 2));
        PruneAndMerge(columns, c.Quality);
        PruneAndMerge(rows, c.Quality);
        const ConstFrameView view = source.View();
        for (int y = 0; y < c.To.Height; ++y) {
            // Value-initialised to zeros, as is each pixel appended below, so Add can accumulate
            // straight away.
            std::vector<Samples> line(c.From.Width);
            for (int x = 0; x < c.From.Width; ++x) {
                for (const auto& [pos, weight] : rows[y])
                    Add(line[x], Channels(view, x, pos), weight);
            }
            for (const TCluster& cluster : columns) {
                Samples& pixel = FPixels.emplace_back();
                for (const auto& [pos, weight] : cluster)
                    Add(pixel, line[pos], weight);
                // Clamping waits until both passes are done. Negative weights can push the
                // vertical sums out of range and the horizontal pass may bring them back, so a
                // clamp in between would change results. 0xFF0000 is 255 * 65536.
                for (int& sum : pixel)
                    sum = std::clamp(sum, 0, 0xFF0000) >> 16;
            }
        }
    }

    ::testing::AssertionResult Matches(const ConstFrameView& frame, const Palette& colors,
                                       bool upperPair) const {
        // Pixels are visited row by row from a new store, which fixes the order of the palette
        // lookups for RGB8.
        const auto store = StoreOf(colors);
        for (int y = 0; y < FSize.Height; ++y) {
            for (int x = 0; x < FSize.Width; ++x) {
                if (const Samples wanted = Stored(x, y, *store, upperPair);
                    SamplesAt(frame, x, y) != wanted) {
                    return ::testing::AssertionFailure() << '(' << x << ", " << y << ") is "
                                                         << ::testing::PrintToString(SamplesAt(frame, x, y))
                                                         << ", not " << ::testing::PrintToString(wanted);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    static void Add(Samples& sum, const Samples& samples, int weight) {
        for (int channel = 0; channel < 4; ++channel)
            sum[channel] += samples[channel] * weight;
    }

    // Widens a stored source pixel to 8-bit channels, in the order blue, green, red, alpha for
    // RGB. YUV and the 24- and 32-bit formats pass through as stored.
    static Samples Channels(const ConstFrameView& frame, int x, int y) {
        const Samples stored = SamplesAt(frame, x, y);
        const int word = stored[0] | stored[1] << 8;
        // Fills the low bits with the field's own top bits so that full scale stays full scale:
        // for 5 bits, 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132. For 6 bits the second
        // shift is 4, and 63 becomes 252 | 3 = 255.
        const auto field = [&](int shift, int bits) {
            const int value = word >> shift & ((1 << bits) - 1);
            return value << (8 - bits) | value >> (2 * bits - 8);
        };
        // Evaluated for each format although only RGB8 uses it, so the view needs a palette in any
        // case.
        const int color = (*frame.Colors)[stored[0]];
        switch (frame.Format) {
        case RGB8: return {color & 255, color >> 8 & 255, color >> 16 & 255};
        case RGB555: return {field(0, 5), field(5, 5), field(10, 5)};
        case RGB565: return {field(0, 5), field(5, 6), field(11, 5)};
        default: return stored;
        }
    }

    // A column past the right edge repeats the last one; Chroma asks for it when the width is odd.
    const Samples& At(int x, int y) const { return FPixels[y * FSize.Width + std::min(x, FSize.Width - 1)]; }

    // Averages the chroma of a pixel pair or 2 x 2 block step by step, halving and truncating
    // after each pixel. Later pixels therefore weigh more than earlier ones, and the result
    // differs from a plain mean.
    int Chroma(int x, int y, int channel, bool upperPair) const {
        // One row holds 1 / 2 = 0 chroma rows, so neutral grey is expected. Without this exit, top
        // would become -2 below.
        if (Is420(FFormat) && FSize.Height == 1)
            return 128;
        // With an odd height the last row shares the chroma of the block above: for height 5, row
        // 4 gives min(2, 1) * 2 = 2.
        const int top = Is420(FFormat) ? std::min(y / 2, FSize.Height / 2 - 1) * 2 : y;
        const int pixels = Is420(FFormat) && !upperPair ? 4 : 2;
        int value = At(x & ~1, top)[channel];
        // Visits upper left, upper right, lower left, lower right. With two pixels it stops after
        // the upper pair.
        for (int pixel = 1; pixel < pixels; ++pixel)
            value = (value + At((x & ~1) + pixel % 2, top + pixel / 2)[channel]) / 2;
        return value;
    }

    // Reduces a filtered pixel to what the format can hold, in the form in which SamplesAt reads
    // it back. The 16-bit formats truncate instead of rounding, so a blue of 7 is stored as 0.
    Samples Stored(int x, int y, const TOctreePalette& store, bool upperPair) const {
        if (IsYUVFormat(FFormat))
            return {At(x, y)[0], Chroma(x, y, 1, upperPair), Chroma(x, y, 2, upperPair)};
        const auto [blue, green, red, alpha] = At(x, y);
        const auto bytes = [](int word) { return Samples{word & 255, word >> 8}; };
        switch (FFormat) {
        case RGB8: return {store.NearestColorIndex(blue | green << 8 | red << 16)};
        case RGB555: return bytes(red / 8 << 10 | green / 8 << 5 | blue / 8);
        case RGB565: return bytes(red / 8 << 11 | green / 4 << 5 | blue / 8);
        default: return At(x, y);
        }
    }

    FormatCode FFormat;
    Size FSize;
    // Row by row, 8 bits per channel, clamped but not yet packed, mapped to the palette or
    // averaged for chroma.
    std::vector<Samples> FPixels;
};

class FilteredResize : public ::testing::TestWithParam<FormatCode> {};

TEST_P(FilteredResize, EveryTierFollowsTheDefinition) {
    const FormatCode format = GetParam();
    const Case cases[] = {
        {BiLinear, {52, 26}, {52, 18}},   // The width stays.
        {Lanczos3, {35, 9}, {35, 21}},    // And is odd.
        {Spline, {20, 20}, {20, 20}},     // Not a copy: this filter blurs.
        {Bicubic, {36, 18}, {50, 18}},    // The height stays.
        {Lanczos3, {20, 14}, {212, 38}},  // Several tiles and strips of the target.
        {Lanczos8, {398, 70}, {45, 35}},  // And of the source.
        {Lanczos3, {33, 21}, {46, 34}, QualityLevel::Fast},
        {NearestNeighbor, {720, 4}, {56, 6}},  // Its sum correction gives a negative weight.
        {NearestNeighbor, {1021, 2}, {3, 2}},  // And here the largest of all.
        {NearestNeighbor, {4, 1021}, {5, 3}},
        {BiLinear, {370, 2}, {4, 2}, QualityLevel::Fast},
        {Mitchell, {3, 5}, {3, 1}},
        {Hermite, {1, 1}, {7, 4}},
        {Gaussian, {9, 3}, {1, 2}},
    };
    for (const Case& c : cases) {
        const TestFrame source = TestFrame::Noise(LayoutOf(format, c.From));
        const Reference reference(c, source);
        for (const std::uint32_t processor : {PlainProcessor, MmxProcessor, Sse2Processor}) {
            // For 4:2:0 targets of even height the SSE2 tier takes chroma from the upper row of
            // each block. The other tiers, and SSE2 at odd heights, fold all four pixels. Chroma
            // ignores the flag for the remaining YUV formats.
            const bool upperPair = processor == Sse2Processor && c.To.Height % 2 == 0;
            EXPECT_TRUE(
                reference.Matches(Resized(c, source, {SetsOf(processor)}).View(), source.Colors, upperPair))
                << "case " << &c - cases << " on processor " << processor;
        }
    }
}

// Resizing directly between windows has to equal resizing a tight copy and pasting the result.
// Whole frames are compared, so a byte written outside the window shows, provided that both frames
// start out with the same contents.
TEST_P(FilteredResize, StaysInsideWindowsOfAnyStride) {
    const FormatCode format = GetParam();
    for (const Case& c : {Case{Lanczos3, {22, 12}, {38, 22}}, Case{BiLinear, {38, 30}, {38, 22}}}) {
        TestFrame source = TestFrame::Noise(LayoutOf(format, {48, 40}));
        // The window is given the opposite row order to its frame. Its offsets are even, as are
        // those of the target window, so they fall on whole chroma samples in the subsampled
        // formats.
        const ConstFrameView from =
            source.View().Window(Rect::At(2, 4, c.From)).InRowOrder(!IsYUVFormat(format));
        TestFrame cut(LayoutOf(format, c.From));
        CopyPixels(from, cut.View());
        // The palette is assigned separately from the pixels; RGB8 indices need it to mean the
        // same colours.
        cut.Colors = source.Colors;

        const Execution execution{SetsOf(MmxProcessor)};
        TestFrame expected(source.Layout()), actual(source.Layout());
        const auto window = [&](TestFrame& frame) { return frame.View().Window(Rect::At(6, 2, c.To)); };
        CopyPixels(Resized(c, cut, execution).View(), window(expected));
        FilteredResizer(c.Filter, c.From, c.To, c.Quality)
            .Resize(from, window(actual), true, StoreOf(source.Colors).get(), execution);
        EXPECT_TRUE(SamePixels(actual.View(), expected.View()));
    }
}

TEST_P(FilteredResize, APoolThatGrowsChangesNoByte) {
    const FormatCode format = GetParam();
    const Case c{Lanczos8, {360, 150}, {96, 110}};
    TestFrame source = TestFrame::Noise(LayoutOf(format, c.From));
    // Greys in every cell they can reach: no lookup depends on an earlier one.
    for (unsigned index = 0; index < 256; ++index)
        source.Colors[index] = index * 0x010101;
    const TestFrame expected = Resized(c, source, {SetsOf(Sse2Processor)});

    // Made once, outside the loop, so its second run meets a pool with more workers than the first
    // run had. Anything it keeps per worker has to follow that growth.
    FilteredResizer resizer(c.Filter, c.From, c.To, c.Quality);
    TTCSC pool(1);
    pool.SetControlProcessors(false);
    for (const int workers : {1, 3}) {
        pool.SetThreadsPerProcessor(workers);
        TestFrame actual(expected.Layout());
        resizer.Resize(source.View(), actual.View(), true, StoreOf(source.Colors).get(),
                       {SetsOf(Sse2Processor), c.Quality, &pool});
        EXPECT_TRUE(SamePixels(actual.View(), expected.View()));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FilteredResize, ::testing::ValuesIn(AllFormats),
                         ::testing::PrintToStringParamName());

TEST(FilteredResizer, FoldsChromaInReadingOrderOrFromTheUpperPair) {
    const Case c{NearestNeighbor, {4, 4}, {2, 2}};
    TestFrame source(LayoutOf(I420, c.From));
    // The U plane of a 4 x 4 frame is 2 x 2. One run of four values fills both rows, which relies
    // on there being no padding between them.
    std::ranges::copy(std::array{100, 110, 120, 130}, source.View().U.Data);
    // Folding all four goes (100 + 110) / 2 = 105, (105 + 120) / 2 = 112, (112 + 130) / 2 = 121.
    // The upper pair alone stops at 105.
    EXPECT_EQ(*Resized(c, source, {SetsOf(MmxProcessor)}).View().U.Data, 121);
    EXPECT_EQ(*Resized(c, source, {SetsOf(Sse2Processor)}).View().U.Data, 105);
}

TEST(FilteredResizer, WithoutAlphaOnlySse2FiltersTheFourthByte) {
    for (const Case& c : {Case{BiLinear, {8, 8}, {8, 5}}, Case{Lanczos3, {8, 8}, {13, 5}}}) {
        const TestFrame source = TestFrame::Noise(LayoutOf(RGB32, c.From));
        TestFrame expected = Resized(c, source, {});
        EXPECT_TRUE(SamePixels(Resized(c, source, {SetsOf(Sse2Processor)}, false).View(), expected.View()));
        // Done after the SSE2 comparison, which needs the filtered fourth byte; the plain and MMX
        // tiers write 255 there when alpha is off.
        for (std::size_t at = 3; at < expected.Bytes().size(); at += 4)
            expected.Bytes()[at] = 255;
        for (const std::uint32_t processor : {PlainProcessor, MmxProcessor})
            EXPECT_TRUE(SamePixels(Resized(c, source, {SetsOf(processor)}, false).View(), expected.View()));
    }
}

TEST(FilteredResizer, TakesTheTallestWorkableFrames) {
    for (const Case& c : {Case{BiLinear, {2, 32766}, {4, 6}}, Case{BiLinear, {2, 6}, {4, 32766}}}) {
        // Each byte is 77 and the weights of a cluster add up to 256, so the result has to be 77
        // throughout, whatever the ratio. 32766 is the largest even height below 32768.
        const TestFrame flat(LayoutOf(YV12, c.From), 77);
        EXPECT_TRUE(SamePixels(Resized(c, flat, {SetsOf(Sse2Processor)}).View(),
                               TestFrame(LayoutOf(YV12, c.To), 77).View()));
    }
}

TEST(FilteredResizer, RefusesWhatItCannotWorkOn) {
    constexpr auto High = QualityLevel::High;
    // These three throw from the constructor, before any frame is involved.
    EXPECT_THROW(FilteredResizer(BiLinear, {720, 576}, {5'760'000, 576}, High), std::length_error);
    EXPECT_THROW(FilteredResizer(BiLinear, {720, -576}, {720, 404}, High), std::length_error);
    EXPECT_THROW(FilteredResizer(ResizeMethod::IntegerZoom, {8, 8}, {8, 8}, High), std::invalid_argument);
    // The resizer is built for eight source rows and given seven. Its tables would point past the
    // last row, so Resize has to compare the sizes first.
    EXPECT_THROW(Resized({BiLinear, {8, 8}, {4, 4}}, TestFrame(LayoutOf(RGB32, {8, 7})), {}),
                 std::invalid_argument);
}

TEST(FilteredResizer, ChoosesItsMember) {
    // The SSE2 flag alone still leads to the MMX member for ARGB32 below, while RGB24 gets its
    // plain one.
    const InstructionSets all = SetsOf(Sse2Processor), onlySse2{.SSE2 = true}, none;
    const struct {
        ResampleCall Call;
        InstructionSets Sets;
        // A reference, so that the comparison below is between the addresses of kernels.
        const ResampleKernel& Member;
    } cases[] = {
        {{RGB32, true, 720, 404, false, false}, all, ResampleRGB32SSE2x5},
        {{RGB32, true, 704, 404, false, false}, all, ResampleRGB32SSE2x4b},
        {{ARGB32, true, 720, 402, true, false}, all, ResampleRGB32SSE2x2b},
        {{ARGB32, false, 720, 404, true, false}, onlySse2, ResampleARGB32MMX},
        {{ARGB32, true, 720, 404, true, true}, none, ResampleARGB32Clamped},
        {{RGB32, true, 720, 404, false, false}, none, ResampleRGB32},
        {{RGB24, false, 720, 404, false, false}, onlySse2, ResampleRGB24},
        {{RGB8, true, 720, 404, false, false}, all, ResampleRGB8},
        {{YUY2, true, 720, 402, false, false}, all, ResampleYUY2SSE2x2},
        {{YV12, false, 720, 404, false, false}, all, ResamplePlanarMMX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(&SelectResampleKernel(c.Call, c.Sets), &c.Member) << "case " << &c - cases;
}

}  // namespace
}  // namespace framclip::test
