/*
 * Checks TRGBColorSpace on small frames: property locking, cropping, read-only sources and
 * clearing to black. A frame reaches the converter either property by property through Activate,
 * or as a view through Bind. Crop results are compared with the noise picture they came from.
 * Where the crop overwrote that picture it is generated again, which works because the same layout
 * yields the same noise.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/BitmapView.h"
#include "engine/kernels/Fill.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

// SetActive comes last because an active converter refuses property changes. The height carries
// the row order in its sign: 12 rows stored top down are passed as -12.
void Activate(TRGBColorSpace& converter, const FrameLayout& layout, auto* image) {
    converter.SetImage(image);
    converter.SetMediaSubType(layout.Format);
    converter.SetBitCount(Describe(layout.Format).BitCount);
    converter.SetWidth(layout.Width);
    converter.SetHeight(layout.TopDown ? -layout.Height : layout.Height);
    converter.SetTopDown(layout.TopDown);
    converter.SetPaddedRows(layout.PaddedRows);
    converter.SetActive(true);
}

TEST(Converter, LocksItsFramePropertiesWhileActive) {
    TestFrame frame({FormatCode::RGB24, 3, 2});
    TRGBColorSpace converter;
    Activate(converter, frame.Layout(), frame.Bytes().data());
    try {
        converter.SetWidth(5);
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot set Width property when Active!");
    }
    EXPECT_EQ(converter.Layout().Width, 3);

    converter.SetActive(false);
    // The setter accepts 32 bits although the format is still RGB24; the contradiction is refused
    // only on activation.
    converter.SetBitCount(32);
    EXPECT_THROW(converter.SetActive(true), std::invalid_argument);
}

TEST(Converter, CropsInPlaceWithTheFramesOwnPadding) {
    for (FormatCode format : AllFormats) {
        for (bool padded : {false, true}) {
            const FrameLayout layout{format, 22, 12, true, padded};
            TestFrame frame = TestFrame::Noise(layout);
            TRGBColorSpace converter;
            Activate(converter, layout, frame.Bytes().data());
            converter.SetCrop(layout.Extent(), {2, 4, 6, 2});
            converter.ApplyCrop();
            // Margins run left, top, right, bottom, so 22 - 2 - 6 = 14 and 12 - 4 - 2 = 6. The cut
            // rows are packed from the start of the same buffer at the new width's stride.
            const FrameLayout cut{format, 14, 6, true, padded};
            EXPECT_EQ(converter.Layout(), cut);
            EXPECT_TRUE(ShowsPartOf(cut.View(frame.Bytes().data()), TestFrame::Noise(layout).View(), 2, 4));
        }
    }
}

TEST(Converter, NeverWritesToAReadOnlyFrame) {
    const TestFrame frame = TestFrame::Noise({FormatCode::RGB32, 16, 16});
    TRGBColorSpace converter;
    converter.Bind(frame.View());
    EXPECT_THROW(converter.FlipVertical(), std::logic_error);
    converter.SetCrop({16, 16}, {1, 2, 3, 4});
    converter.ApplyCrop();
    EXPECT_TRUE(ShowsPartOf(converter.Frame(), frame.View(), 1, 2));
    // Cropping a read-only frame has to go to memory of the converter's own, so the source still
    // equals fresh noise.
    EXPECT_TRUE(SamePixels(frame.View(), TestFrame::Noise(frame.Layout()).View()));

    // The second crop reads the copy that the first one made.
    converter.SetCrop({12, 10}, {2, 1, 3, 4});
    converter.ApplyCrop();
    // The second crop left 12 - 2 - 3 = 7 by 10 - 1 - 4 = 5. Offsets add up over the crops, to 4
    // from the left and 4 from the top.
    converter.SetCrop({7, 5}, {1, 1, 1, 1});
    converter.ApplyCrop();
    EXPECT_EQ(converter.Frame().Extent(), (Size{5, 3}));
    EXPECT_TRUE(ShowsPartOf(converter.Frame(), frame.View(), 1 + 2 + 1, 2 + 1 + 1));
}

TEST(Converter, CutsItsBitmapToTheCrop) {
    const TestFrame picture = TestFrame::Noise({FormatCode::RGB32, 16, 16});
    TBitmap bitmap(16, 16);
    CopyPixels(picture.View(), ViewOf(bitmap));
    TRGBColorSpace converter;
    converter.SetPicture(&bitmap);
    Activate(converter, picture.Layout(), bitmap.Bits());
    converter.SetCrop({16, 16}, {1, 2, 3, 4});
    converter.ApplyCrop();
    EXPECT_EQ(ViewOf(bitmap).Extent(), (Size{12, 10}));
    // The crop resizes the bitmap itself, so the converter must point at the bits it has
    // afterwards.
    EXPECT_EQ(converter.Frame().Pixels.Data, bitmap.Bits());
    EXPECT_TRUE(ShowsPartOf(ViewOf(bitmap), picture.View(), 1, 2));
}

TEST(Converter, ClearsToTheFormatsBlack) {
    for (std::uint32_t processor : EveryProcessor) {
        for (FormatCode format : AllFormats) {
            TestFrame frame({format, 22, 4});
            TestConverter converter(processor);
            converter.Bind(frame.View());
            converter.ClearImage();
            const auto black = IsYUVFormat(format) ? std::array{16, 128, 128, 0} : std::array<int, 4>{};
            for (int i = 0; i < 22 * 4; ++i)
                ASSERT_EQ(SamplesAt(frame.View(), i % 22, i / 22), black);
        }
    }

    std::vector<std::uint8_t> bytes(15, 1);
    // Four pixels take six bytes, so 15 bytes hold two such groups: 8 luma and 4 chroma bytes. The
    // 3 left over stay untouched.
    ClearBuffer(bytes, FormatCode::YV12, {});
    EXPECT_EQ(bytes,
              (std::vector<std::uint8_t>{16, 16, 16, 16, 16, 16, 16, 16, 128, 128, 128, 128, 1, 1, 1}));
}

}  // namespace
}  // namespace framclip::test
