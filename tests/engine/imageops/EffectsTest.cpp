/*
 * Runs the converter's effects in place on small frames and bitmaps and compares the pixels that
 * come out. A test fills the picture, binds it, applies a kind with its parameters and reads the
 * same memory back, so the picture has to be painted again before another effect can be judged.
 * Single pixels and a 4 by 3 grid have literal results, while repeated passes, ruled lines, noise
 * and tiles are checked by a rule. The last two tests go through the kinds 1 to 29, first with
 * extreme parameters and then with one worker against three.
 */
#include <algorithm>
#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "tests/engine/imageops/Pictures32.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum EffectKind;
constexpr FormatCode RGB32 = FormatCode::RGB32;

// The range leaves out 0 and stops before 30, which MapAPixel expects to change nothing.
std::vector<EffectKind> EveryKind() {
    std::vector<EffectKind> kinds;
    for (int kind = 1; kind <= 29; ++kind)
        kinds.push_back(static_cast<EffectKind>(kind));
    return kinds;
}

TEST(Effects, MapAPixel) {
    // The tinted kinds start from the mean of the default pixel, (10 + 20 + 30) / 3 = 20.
    // TintedGray 40 leaves blue at 20 and gives green 20 + 40 = 60 and red 20 + 80 = 100; at 200
    // red would be 420 and stops at 255. TintedGray2 adds four times the parameter to red, so -4
    // gives 4. Threshold switches between 20 and 21, although Grayscale makes this pixel 22, so it
    // does not go by that grey.
    const struct {
        EffectKind Kind;
        EffectParams Params;
        // SineCurve counts passes and rounds after each one: 85 stands for 30° and becomes 128,
        // and 128 then becomes 181 (0xB5). After INT_MAX passes 1 has climbed to 255, while 0
        // stays 0.
        std::uint32_t Expected;
        std::uint32_t Pixel = 0xF01E140A;  // Blue 10, green 20, red 30.
    } cases[] = {
        {None, {}, 0xF01E140A},
        {EffectKind{30}, {}, 0xF01E140A},
        {Invert, {}, 0x0FE1EBF5},
        {Table1, {}, 0xF01F150B},
        {Table2, {}, 0xF020160C},
        {Table3, {}, 0xF021170D},
        {Table4, {}, 0xF022180E},
        {Table5, {}, 0xF023190F},
        {Table6, {}, 0xF0000000},
        {Grayscale, {}, 0xF0161616},
        {Grayscale, {}, 0x00FFFFFF, 0x00FFFFFF},
        {Grayscale, {}, 0x001C1C1C, 0x000000FA},  // 28.5 goes to the even side.
        {TintedGray, {40}, 0xF0643C14},
        {TintedGray, {200}, 0xF0FFDC14},
        {TintedGray2, {40}, 0xF0B43C14},
        {TintedGray2, {-4}, 0xF0041014},
        {Threshold, {20, -1, 7}, 0xFFFFFFFF},
        {Threshold, {21, -1, 7}, 7},
        {NoRed, {}, 0xF000140A},
        {NoGreen, {}, 0xF01E000A},
        {NoBlue, {}, 0xF01E1400},
        {Solarize, {235}, 0xF01E140A},
        {Solarize, {236}, 0xF0E1EBF5},
        {Solarize, {999}, 0x00000002, 0x00000002},
        {Desaturate, {0}, 0x00C76400, 0x00C86400},
        {Desaturate, {255}, 0xF0141414},
        {And, {0x30FF000F}, 0x301E000A},
        {Or, {0x0F000101}, 0xFF1E150B},
        {Xor, {0x10000402}, 0xE01E1008},
        {SineCurve, {1}, 0xF0FF8000, 0xF0FF5500},  // 127.5 at 30°.
        {SineCurve, {2}, 0xF0FFB500, 0xF0FF5500},
        {SineCurve, {INT_MAX}, 0xF0FFFF00, 0xF0FF0100},
        {SineCurve, {-1}, 0xF01E140A},
    };
    TestConverter converter;
    // Table n adds n to a sample, so a mixed-up table shows as a wrong offset.
    for (int table = 0; table < 5; ++table) {
        for (int value = 0; value < 256; ++value)
            converter.GetEffectTables()[table][value] = value + table + 1;
    }
    TestFrame frame({RGB32, 1, 1});
    converter.Bind(frame.View());
    for (const auto& test : cases) {
        // The effect overwrites the frame, so the pixel is set anew for each case.
        Paint(frame.View(), [&](int, int) { return test.Pixel; });
        converter.ApplyEffect(test.Kind, test.Params);
        EXPECT_EQ(PixelAt(frame.View(), 0, 0), test.Expected) << "case " << &test - cases;
    }
}

TEST(Effects, MakePixelsFromTheirNeighbours) {
    using Grays = std::array<std::array<std::uint32_t, 4>, 3>;
    // Rows are listed from the top, the way Paint and PixelAt count them.
    constexpr Grays Picture{{{0, 40, 80, 120}, {200, 4, 8, 160}, {12, 100, 240, 20}}};
    // Emboss gives 127 plus half the difference to the pixel above and to the right: 4 below 80
    // makes 127 - 38 = 89. Blur and CornerAverage read pixels they have already replaced. Blur
    // turns 4 into (40 + 200 + 8 + 100) / 4 = 87, and its right neighbour into (80 + 87 + 160 +
    // 240) / 4 = 141. CornerAverage turns the same 4 into (61 + 92 + 12 + 240) / 4 = 101, where 61
    // and 92 are new values. A change of the order of visits therefore changes the results.
    const struct {
        EffectKind Kind;
        EffectParams Params;
        Grays Expected;
    } cases[] = {
        {Emboss, {1}, {{{107, 107, 107, 127}, {207, 89, 71, 147}, {131, 173, 167, 57}}}},
        {Blur, {1}, {{{0, 40, 80, 120}, {200, 87, 141, 160}, {12, 100, 240, 20}}}},
        {CornerAverage, {1}, {{{61, 87, 92, 47}, {65, 101, 63, 129}, {83, 64, 115, 82}}}},
        {CornerAverage, {4}, {{{38, 70, 160, 77}, {98, 71, 124, 87}, {54, 69, 182, 61}}}},
        {CornerAverage, {0}, Picture},
        {Mosaic, {2}, {{{0, 0, 80, 80}, {0, 0, 80, 80}, {12, 12, 240, 240}}}},
        {MosaicGrid, {1}, Picture},
    };
    for (const auto& test : cases) {
        // Both row orders must give the same picture, so the visits follow the visible rows and
        // not the rows in memory.
        for (bool topDown : {false, true}) {
            TestFrame frame({RGB32, 4, 3, topDown}), expected({RGB32, 4, 3, topDown});
            Paint(frame.View(), [&](int x, int y) { return Picture[y][x] * 0x01010101; });
            Paint(expected.View(), [&](int x, int y) {
                // Emboss keeps the fourth byte of the picture; the other kinds treat it like a
                // colour sample.
                return test.Expected[y][x] * 0x010101 | (test.Kind == Emboss ? Picture : test.Expected)[y][x]
                                                            << 24;
            });
            TestConverter converter;
            converter.Bind(frame.View());
            converter.ApplyEffect(test.Kind, test.Params);
            EXPECT_TRUE(SamePixels(frame.View(), expected.View())) << "case " << &test - cases;
        }
    }
}

TEST(Effects, RepeatTheirPasses) {
    // Each call starts from the same noise, so two results differ only by the kind, the parameters
    // and the number of calls.
    const auto after = [](EffectKind kind, EffectParams params, int times) {
        TestFrame frame = TestFrame::Noise({RGB32, 9, 7});
        TestConverter converter;
        converter.Bind(frame.View());
        while (times-- > 0)
            converter.ApplyEffect(kind, params);
        return frame;
    };
    EXPECT_TRUE(SamePixels(after(Blur, {3}, 1).View(), after(Blur, {1}, 3).View()));
    EXPECT_TRUE(
        SamePixels(after(CornerAverageRepeated, {3, 1}, 1).View(), after(CornerAverage, {2}, 3).View()));
}

TEST(Effects, RuleLinesBetweenMosaicBlocks) {
    const TestFrame picture = TestFrame::Noise({RGB32, 15, 11});
    TestFrame frame = TestFrame::Noise(picture.Layout()), expected(picture.Layout());
    Paint(expected.View(), [&](int x, int y) {
        // Lines are two pixels wide, at offsets 6 and 7 of a block of 8. The colour has red in its
        // low byte, so 0x112233 is stored as 0x332211, with the fourth byte cleared. At width 15
        // the last block ends at column 14, which shows half of its line.
        return x % 8 >= 6 || y % 8 >= 6 ? 0x00332211 : PixelAt(picture.View(), x / 8 * 8, y / 8 * 8);
    });
    TestConverter converter;
    converter.Bind(frame.View());
    converter.ApplyEffect(MosaicGrid, {8, 1, 0x7F112233});
    EXPECT_TRUE(SamePixels(frame.View(), expected.View()));
}

TEST(Effects, AddFreshNoiseOfTheAmplitude) {
    TestConverter converter;
    for (EffectKind kind : {NoiseMono, NoiseColor}) {
        TestFrame frame({RGB32, 4, 64}, 2), next({RGB32, 4, 64}, 2);
        for (TestFrame* each : {&frame, &next}) {
            converter.Bind(each->View());
            converter.ApplyEffect(kind, {8});
        }
        // Every byte starts at 2. Amplitude 8 reaches up to 5, three above, and whatever would
        // fall below 0 ends at 0.
        EXPECT_EQ(std::set<int>(frame.Bytes().begin(), frame.Bytes().end()), (std::set{0, 1, 2, 3, 4, 5}));
        EXPECT_FALSE(SamePixels(frame.View(), next.View()));
        std::set<std::uint32_t> column;
        for (int y = 0; y < 64; ++y)
            column.insert(PixelAt(frame.View(), 0, y));
        // A pixel is a multiple of 0x01010101 exactly when its four bytes are equal, which
        // one-colour noise must keep and coloured noise must break.
        EXPECT_EQ(std::ranges::all_of(column, [](auto pixel) { return pixel % 0x01010101 == 0; }),
                  kind == NoiseMono);
        // One-colour noise has just six possible pixels here, so all of them must turn up in the
        // first column. Noise that repeated from row to row would fail.
        EXPECT_GE(column.size(), 6u);
    }
}

TEST(Effects, TileABitmapWithItself) {
    for (std::uint32_t processor : {PlainProcessor, MmxProcessor}) {
        // Red rises to the right and green downwards.
        TBitmap picture(43, 41);
        Paint(ViewOf(picture), [](int x, int y) { return 5 * x << 16 | 5 * y << 8; });
        TestConverter converter(processor);
        // Binding the view alone gives the effect no bitmap to tile, so the last pixel keeps red 5
        // * 42 = 0xD2 and green 5 * 40 = 0xC8.
        converter.Bind(ViewOf(picture));
        converter.ApplyEffect(PictureTiles, {10});
        EXPECT_EQ(PixelAt(ViewOf(picture), 42, 40), 0xD2C800u) << "it needs Picture";

        BindPicture(converter, picture);
        converter.ApplyEffect(PictureTiles, {10});
        ASSERT_TRUE(FpuIsUsable());
        std::vector<int> lefts, tops;
        // Within a tile red and green never fall, so a drop marks the start of the next tile.
        // There are eight tiles each way: 43 columns are three tiles of 6 and five of 5, and 41
        // rows are one of 6 and seven of 5.
        for (int i = 1; i < 41; ++i) {
            if (SamplesAt(ViewOf(picture), i, i)[2] < SamplesAt(ViewOf(picture), i - 1, i)[2])
                lefts.push_back(i);
            if (SamplesAt(ViewOf(picture), i, i)[1] < SamplesAt(ViewOf(picture), i, i - 1)[1])
                tops.push_back(i);
        }
        EXPECT_EQ(lefts, (std::vector{6, 12, 18, 23, 28, 33, 38}));
        EXPECT_EQ(tops, (std::vector{6, 11, 16, 21, 26, 31, 36}));
    }
}

// The sanitizers judge this one.
TEST(Effects, TakeAnyParameterOnAnySize) {
    TestConverter converter;
    for (Size size : {Size{1, 1}, {2, 2}, {4, 9}, {11, 5}}) {
        TBitmap picture(size.Width, size.Height);
        BindPicture(converter, picture);
        for (EffectKind kind : EveryKind()) {
            // For these two kinds the first parameter is a number of passes, and INT_MAX passes
            // would not end in reasonable time.
            const int mostPasses = kind == Blur || kind == CornerAverageRepeated ? 2 : INT_MAX;
            for (int first : {INT_MIN, -1, 0, 2, size.Width, size.Height, INT_MAX}) {
                for (int second : {INT_MIN, 0, size.Width, INT_MAX})
                    EXPECT_NO_THROW(
                        converter.ApplyEffect(kind, {std::min(first, mostPasses), second, second}));
            }
        }
    }
    TestFrame frame({FormatCode::RGB24, 4, 4});
    converter.Bind(frame.View());
    EXPECT_THROW(converter.ApplyEffect(Invert), std::invalid_argument);
}

TEST(EffectsOnThePool, GiveWhatOneThreadGives) {
    const TestFrame noise = TestFrame::Noise({RGB32, 98, 101});
    TBitmap alone(98, 101), shared(98, 101);
    TestConverter one(Sse2Processor, 1), three(Sse2Processor, 3);
    for (EffectKind kind : EveryKind()) {
        for (auto [converter, picture] : {std::pair{&one, &alone}, {&three, &shared}}) {
            // Both bitmaps are reset before each kind, so an earlier difference cannot carry over
            // into a later comparison.
            CopyPixels(noise.View(), ViewOf(*picture));
            BindPicture(*converter, *picture);
            converter->ApplyEffect(kind, {3, 4, 5});
        }
        ASSERT_TRUE(three.ThreadsUsable());
        EXPECT_TRUE(SamePixels(ViewOf(shared), ViewOf(alone))) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace framclip::test
