/*
 * Checks how 32-bit pictures are reduced to 256 colours: how the octree builds a palette, how
 * pixels are matched to it with or without error diffusion, and how matched pixels become indices.
 * Quantized repeats a conversion on a Canvas, with a map in place of the engine's lookup, and the
 * tests compare its pixels and palette with those of a converter. Since the conversion overwrites
 * its input, palettes and expected pictures are made from the pixels beforehand. Other tests pin
 * down InverseMap, the work in bands and the exact search of RGB32ToRGB8.
 */
#include <map>
#include <numeric>

#include "engine/palette/ColorQuantization.h"
#include "engine/palette/Quantize.h"
#include "platform/os/HalftonePalette.h"
#include "tests/engine/palette/Canvas.h"

namespace framclip::test {
namespace {

// The tests below read the mode number by its parts: even modes build an octree palette and odd
// ones use the halftone colours; 0 and 1 do not diffuse, 2 and 3 diffuse to four neighbours, 4 and
// 5 only right and below.
constexpr int ModeCount = 6;

// Unused entries are white with the top byte set, which keeps them distinct from a real white of
// 0x00FFFFFF.
Palette Filled(std::vector<std::uint32_t> colors) {
    Palette palette;
    colors.resize(palette.size(), 0xFFFFFFFF);
    std::ranges::copy(colors, palette.begin());
    return palette;
}

Palette OctreeColors(const ConstFrameView& pixels) {
    const auto octree = std::make_unique<TColorQuantizer>();
    octree->ProcessImage(pixels);
    return octree->GetColorTable();
}

// A mode's kernel, written the slow way.
Canvas Quantized(Canvas canvas, const Palette& palette, int mode, bool mmx) {
    // The key keeps the top five bits of each channel, so colours that differ only in the low
    // three share one answer.
    constexpr std::uint32_t Key = 0xF8F8F8;
    std::map<std::uint32_t, int> known;
    // try_emplace keeps what is there, so going downwards lets the highest index win among entries
    // with the same key.
    for (int index = 255; index >= 0; --index)
        known.try_emplace(palette[index] & Key, index);

    const auto settle = [&](std::uint32_t& pixel) {
        // The wanted colour is captured by value, because the pixel is overwritten before its
        // errors are worked out.
        const auto errors = [wanted = pixel](std::uint32_t entry) {
            return std::array{Channel(wanted, 0) - Channel(entry, 0), Channel(wanted, 1) - Channel(entry, 1),
                              Channel(wanted, 2) - Channel(entry, 2)};
        };
        const auto distance = [&](int index) {
            const auto [blue, green, red] = errors(palette[index]);
            return std::abs(blue) + std::abs(green) + std::abs(red);
        };
        // Adding 1 turns "at most as far" into "nearer". Plain modes 3 and 5 thus keep the first
        // of equally near entries, while the others take the last.
        const bool firstWins = !mmx && (mode == 3 || mode == 5);
        // The first pixel with a key settles the index for all later ones, even if another entry
        // is nearer to them. The result therefore depends on the order in which pixels are
        // visited.
        const auto [place, isNew] = known.try_emplace(pixel & Key, 0);
        for (int index = 1; isNew && index < 256; ++index) {
            if (distance(index) + firstWins <= distance(place->second))
                place->second = index;
        }
        pixel = palette[place->second];
        return errors(pixel);
    };

    // for_each copies the lambda, but the map is held by reference, so what one row learns serves
    // the next.
    if (mode < 2) {
        for (auto& row : canvas)
            std::ranges::for_each(row, settle);
        return canvas;
    }
    Diffuse(canvas, settle, [&](int e) -> Shares {
        const int diagonal = mode < 4 ? e : 0;
        return {Sixteenths(7, e, mmx), Sixteenths(3, diagonal, mmx), Sixteenths(5, e, mmx),
                Sixteenths(1, diagonal, mmx)};
    });
    return canvas;
}

TEST(Octree, ListsFewColoursExactlyWithBlueAsTheHighestBit) {
    // White is stored without its top byte, and the repeated blue takes one entry only.
    const TestFrame frame = FrameOf({{0xFFFFFFFF, 0x000080, 0x008000}, {0x800000, 0x000001, 0x000080}});
    EXPECT_EQ(OctreeColors(frame.View()), Filled({0x000001, 0x800000, 0x008000, 0x000080, 0x00FFFFFF}));
}

TEST(Octree, MergesTheNewestOfTheSmallestCubesIntoItsMean) {
    // 256 reds are 128 cubes of two. White's own cube saves no leaf, so 254 and 255 merge as well.
    std::vector<std::uint32_t> reds;
    for (std::uint32_t red = 0; red < 256; ++red)
        reds.push_back(red << 16);
    // These are 258 colours for 256 entries. The two whites merge first, into 0xFEFEFE, the mean
    // of 255 and 254 rounded down. That leaves one too many, so reds 254 and 255 become 0xFE0000.
    std::vector<std::uint32_t> pixels = reds;
    pixels.insert(pixels.end(), {0xFFFFFF, 0xFEFEFE});
    reds.back() = 0xFEFEFE;
    EXPECT_EQ(OctreeColors(FrameOf({pixels}).View()), Filled(reds));
}

TEST(Octree, SumsAHugeBrightFrame) {
    const TestFrame row({FormatCode::RGB32, 4096, 1}, 0xFF);
    ConstFrameView frame = row.View();
    // 4096 * 4200 pixels of 255 add up to 4,386,816,000 per channel, more than 32 bits hold. A
    // stride of 0 makes every row read the same memory, so one row is enough.
    frame.Height = 4200;
    frame.Pixels.Stride = 0;
    EXPECT_EQ(OctreeColors(frame)[0], 0xFFFFFFu);
}

TEST(Quantization, EveryMemberMatchesTheReference) {
    std::vector<std::uint32_t> halftone;
    for (const std::uint32_t color : SystemHalftoneColors())
        halftone.push_back(color | 0xFF000000);

    for (const std::uint32_t processor : {MmxProcessor, SseProcessor}) {
        // One converter serves all modes and sizes, so anything left over from an earlier palette
        // would show up as a difference.
        TestConverter converter(processor);
        for (int mode = 0; mode < ModeCount; ++mode) {
            for (const Size size : {Size{1, 9}, {9, 1}, {61, 40}}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << mode << ", processor " << processor << ", width " << size.Width);
                // A reversed window, with a column to its left that must stay as it is.
                TestFrame frame =
                    TestFrame::Noise({FormatCode::RGB32, size.Width + 1, size.Height}, mode + 1);
                const FrameView pixels = frame.View().InRowOrder(true).Window(Rect::At(1, 0, size));
                const FrameView margin = frame.View().Window({0, 0, 1, size.Height});
                const Canvas marginBefore = CanvasOf(margin);
                const Palette palette = mode % 2 ? Filled(halftone) : OctreeColors(pixels);
                // The rounding of the MMX members is expected only with SSE; a processor with MMX
                // alone is held to plain arithmetic.
                const Canvas expected = Quantized(CanvasOf(pixels), palette, mode, processor == SseProcessor);

                converter.SetQuantizationType(QuantizationType(mode));
                converter.ConvertRGB32ToRGB8(pixels);
                ASSERT_TRUE(FpuIsUsable());
                EXPECT_EQ(converter.GetPalette(), palette);
                EXPECT_EQ(CanvasOf(pixels), expected);
                EXPECT_EQ(CanvasOf(margin), marginBefore);
            }
        }
    }
}

TEST(Quantization, BrightOpaquePixelsPreferTheirOwnColoursToTheFill) {
    InverseMap map;
    // The pixel is 3 * 8 = 24 away from its own colour and 3 * 39 = 117 from the fill. If the top
    // byte counted, 24 + 255 = 279 would make the fill win.
    map.SetPalette(Filled({0x00D0D0D0}));
    map.BuildInverseMap();
    TestFrame frame = FrameOf({{0xFFD8D8D8}});
    QuantizeNearestMMX(map, frame.View());
    EXPECT_EQ(CanvasOf(frame.View()), Canvas{{0x00D0D0D0}});
}

TEST(Quantization, ANumberThatIsNoModeChangesNothing) {
    TestConverter converter;
    converter.SetQuantizationType(QuantizationType::Nearest);
    // This leaves a known palette behind, so that the last check can tell a kept palette from a
    // rebuilt one.
    converter.ConvertRGB32ToRGB8(FrameOf({{0x102030}}).View());

    TestFrame frame = FrameOf({{0x405060}});
    converter.SetQuantizationType(QuantizationType{7});
    converter.ConvertRGB32ToRGB8(frame.View());
    EXPECT_EQ(CanvasOf(frame.View()), Canvas{{0x405060}});
    EXPECT_EQ(converter.GetPalette(), Filled({0x102030}));
}

TEST(Quantization, PoolBandsShareOnePaletteAndOnlyAtFastQuality) {
    const FrameLayout layout{FormatCode::RGB32, 128, 130};
    for (int mode = 0; mode < ModeCount; ++mode) {
        SCOPED_TRACE(mode);
        // Each run starts from the same noise and a new converter, so only the number of workers
        // and the quality can make a difference.
        const auto quantize = [&](int workers, QualityLevel quality) {
            TestFrame frame = TestFrame::Noise(layout);
            TestConverter converter(Sse2Processor, workers);
            converter.Bind(frame.View());
            converter.SetQualityLevel(quality);
            converter.SetQuantizationType(QuantizationType(mode));
            converter.ConvertRGB32ToRGB8(frame.View());
            return std::pair(CanvasOf(frame.View()), converter.GetPalette());
        };
        const auto alone = quantize(1, QualityLevel::Fast);
        // At high quality four workers must give the very pixels and palette of one.
        EXPECT_EQ(quantize(4, QualityLevel::High), alone);

        const auto [canvas, palette] = quantize(4, QualityLevel::Fast);
        EXPECT_EQ(palette, alone.second);
        // Modes 0 and 1 may give either picture here; the loop below still holds every pixel to
        // the shared palette.
        EXPECT_TRUE(mode < 2 || canvas != alone.first) << "diffusion restarts in each band";
        for (const auto& row : canvas) {
            for (const std::uint32_t pixel : row)
                ASSERT_NE(std::ranges::find(palette, pixel), palette.end());
        }
    }
}

TEST(InverseMap, AnswersByKeyUntilItIsRebuilt) {
    InverseMap map;
    map.SetPalette(Filled({0x000000, 0x000007, 0x000020, 0x000045}));
    map.BuildInverseMap();
    // Entries 0 and 1 share key 0, and the later one answers, although entry 0 is an exact match.
    EXPECT_EQ(map.NearestColorIndex(0x000000), 1) << "the last entry with its key";
    // 0x30 is 16 away from 0x20 and 21 from 0x45. The answer is then stored for the whole key, so
    // 0x37 also gets entry 2, although entry 3 is only 14 away.
    EXPECT_EQ(map.NearestColorIndex(0x000030), 2);
    EXPECT_EQ(map.NearestColorIndex(0x000037), 2) << "the key is known by now";
    map.BuildInverseMap();
    EXPECT_EQ(map.NearestColorIndex(0x000037), 3);
}

TEST(RGB32ToRGB8, FindsTheFirstEntryThatMatchesInAllBits) {
    // Among so many palettes, some have entries that collide in the hash table.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Palette palette = TestFrame::Noise({FormatCode::RGB8, 1, 1}, seed).Colors;
        // The two copies make the search prove that it returns the lower index of equal entries.
        palette[100] = palette[0];
        palette[200] = palette[7];
        Canvas pixels{{palette.begin(), palette.end()}};
        // This colour differs from entry 9 in the top byte alone, so it matches nothing and index
        // 0 is expected.
        pixels[0].push_back(palette[9] ^ 0x01000000);

        Canvas expected{std::vector<std::uint32_t>(257)};
        std::iota(expected[0].begin(), expected[0].end(), 0);
        expected[0][100] = expected[0][256] = 0;
        expected[0][200] = 7;

        TestFrame indices({FormatCode::RGB8, 257, 1, false, false});
        RGB32ToRGB8(FrameOf(pixels).View(), indices.View(), palette);
        EXPECT_EQ(CanvasOf(indices.View()), expected);
    }
}

}  // namespace
}  // namespace framclip::test
