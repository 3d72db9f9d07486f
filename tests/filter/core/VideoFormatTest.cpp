/*
 * Feeds hand-made video headers to the format checks and compares the frame layout, the picture
 * rectangle or the refusal that comes back. Most headers come from one helper, which keeps the bit
 * count true to the format, so a row departs from a good header only where it means to. The last
 * test takes a raw format block instead and looks for the colour table behind the header.
 */
#include <climits>
#include <vector>

#include "filter/core/VideoFormat.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;

VideoHeader Header(FormatCode format, int width, int height, std::uint32_t size = 0, Rect source = {},
                   Rect target = {}) {
    return {format, width, height, Describe(format).BitCount, size, source, target};
}

TEST(VideoFormat, FindsTheRealStrideAndRowOrder) {
    // The stride comes from the image size where one is given: 1923 * 480 over 480 rows gives
    // 1923, unpadded, and a surplus of 2 bytes is dropped. Size 0 falls back to the padded row,
    // 641 * 3 = 1923 rounded up to 1924. YV12 counts 720 rows, its chroma adding half of 480, and
    // is top-down whatever the height's sign.
    const struct {
        VideoHeader Given;
        int Stride;
        bool TopDown;
    } cases[] = {
        {Header(RGB24, 641, 480, 1924 * 480), 1924, false},
        {Header(RGB24, 641, -480, 1923 * 480), 1923, true},
        {Header(RGB24, 641, 480, 0), 1924, false},
        {Header(RGB24, 641, 480, 1924 * 480 + 2), 1924, false},
        {Header(YV12, 722, -480, 722 * 720), 722, true},
        {Header(YV12, 722, 480, 724 * 720), 724, true},
        {Header(YV12, 722, 480, 0), 722, true},
    };
    for (const auto& c : cases) {
        const FrameLayout layout = CheckInputFormat(c.Given).value().Layout;
        EXPECT_EQ(layout.Stride(), c.Stride);
        EXPECT_EQ(layout.TopDown, c.TopDown);
        EXPECT_EQ(layout.Height, 480);
    }
}

TEST(VideoFormat, FindsThePictureInItsFrame) {
    const auto picture = [](FormatCode format, Rect source, Rect target) {
        return CheckInputFormat(Header(format, 720, 480, 0, source, target)).value().Picture;
    };
    EXPECT_EQ(picture(RGB32, {9, 1, 712, 480}, {9, 1, 712, 480}), (Rect{9, 1, 712, 480}));
    // Chroma is shared by two columns and two rows, so odd edges move down to even ones.
    EXPECT_EQ(picture(YV12, {9, 1, 713, 479}, {9, 1, 713, 479}), (Rect{8, 0, 712, 478}));
    EXPECT_EQ(picture(RGB32, {}, {0, 0, 704, 480}), (Rect{0, 0, 704, 480}));
    // An impossible target alone isn't refused: the whole frame is used.
    EXPECT_EQ(picture(RGB32, {}, {0, 0, 800, INT_MIN}), (Rect{0, 0, 720, 480}));
}

TEST(VideoFormat, RefusesNonsense) {
    // INT_MIN has no positive counterpart, and 32000 * 32000 * 4 bytes overflow a signed 32-bit
    // size.
    const VideoHeader refused[] = {
        {RGB24, 720, 480, 32, 0, {}, {}},
        Header(None, 720, 480),
        Header(RGB32, 0, 480),
        Header(RGB32, -720, 480),
        Header(RGB32, 720, 0),
        Header(RGB32, 720, INT_MIN),
        Header(RGB32, 32000, 32000),
        Header(RGB32, 720, 480, 0, {8, 0, 728, 480}, {8, 0, 728, 480}),
        Header(RGB32, 720, 480, 0, {-8, 0, 712, 480}, {-8, 0, 712, 480}),
        Header(RGB32, 720, 480, 0, {600, 0, 100, 480}, {600, 0, 100, 480}),
        {RGB8, 720, 480, 8, 0, {}, {}, 0, 0, 257},
    };
    for (const VideoHeader& header : refused)
        EXPECT_FALSE(CheckInputFormat(header)) << &header - refused;
    EXPECT_FALSE(CheckOutputFormat(Header(RGB32, 720, 7)));
    // Eight bits index 256 colours at most, hence the 257 refused above.
    EXPECT_TRUE(CheckInputFormat({RGB8, 720, 480, 8, 0, {}, {}, 0, 0, 256}));
}

// A bitmap header that ends 112 bytes into the block, as in the newer of the two video headers.
TEST(VideoFormat, FindsTheColourTableInWhatFollowsTheHeader) {
    // Only whole 4-byte entries count, up to 256: 1135 - 112 = 1023 bytes give 1020.
    const struct {
        std::size_t BlockSize, TableSize;
    } cases[] = {{0, 0}, {111, 0}, {112, 0}, {115, 0}, {116, 4}, {1135, 1020}, {1136, 1024}, {2000, 1024}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> block(c.BlockSize);
        const auto table = ColorTableIn(block, 112);
        EXPECT_EQ(table.size(), c.TableSize) << c.BlockSize;
        // The table points into the block, which must outlive it.
        EXPECT_TRUE(table.empty() || table.data() == block.data() + 112) << c.BlockSize;
    }
}

}  // namespace
}  // namespace framclip::test
