// On Windows these run the system's graphics; elsewhere, the software that stands in for them.
#include <cmath>
#include <cstring>

#include "engine/base/BitmapView.h"
#include "engine/resize/system/SystemResizer.h"
#include "tests/engine/resize/ResizeSetUp.h"

namespace framclip::test {
namespace {

// GDIPlus gets an entry for each resize type from 1 to 8; the other methods have a single entry,
// with type 1.
std::vector<ResizeSettings> EverySystemMode(const Rect& from, const Rect& to) {
    std::vector<ResizeSettings> modes;
    for (const ResizeMethod method : MethodsFrom(ResizeMethod::GDI, ResizeMethod::DirectDrawSystemMemory)) {
        for (int type = 1; type <= (method == ResizeMethod::GDIPlus ? 8 : 1); ++type)
            modes.push_back({method, type, 2, true, from, to});
    }
    return modes;
}

// Noise, but for what `pixel(x, y)` paints into the rectangle.
template <class Pixel>
void Paint(TBitmap& bitmap, const Rect& rect, Pixel pixel) {
    // With noise around the rectangle, a resizer that reads beyond its edges gives itself away in
    // the outermost pixels.
    CopyPixels(TestFrame::Noise({FormatCode::RGB32, bitmap.Width(), bitmap.Height()}).View(), ViewOf(bitmap));
    // Put in row order, so that y counts downwards from the top however the bitmap is stored.
    const FrameView part = ViewOf(bitmap).Window(rect).InRowOrder(true);
    for (int y = 0; y < part.Height; ++y) {
        for (int x = 0; x < part.Width; ++x) {
            const std::uint32_t value = pixel(x, y);
            std::memcpy(part.Pixels.Row(y) + 4 * x, &value, 4);
        }
    }
}

TEST(SystemResizer, KeepsFlatPicturesAndGradientsWithTheirAlphaUpToTheEdges) {
    const Rect from{5, 3, 65, 43};
    TBitmap bitmap(112, 80);
    TestConverter converter;
    converter.SetResizeAlpha(true);
    // The source measures 60 by 40. One target, 100 by 70, surrounds it and the other, 40 by 30,
    // lies inside it, so the picture is written over its own source pixels.
    for (const Rect& to : {Rect{2, 1, 102, 71}, {8, 6, 48, 36}}) {
        for (const ResizeSettings& mode : EverySystemMode(from, to)) {
            SCOPED_TRACE(::testing::Message() << int(mode.Method) << '.' << mode.GDIPlusResizeType);
            converter.SetGDIPlusResizeType(mode.GDIPlusResizeType);
            Prepare(converter, mode.Method, from, to);
            // Blue and alpha grow to the right, green downwards; the second frame is flat.
            for (const int slope : {3, 0}) {
                // The base is blue 10, green 20, red 200 and alpha 40. At slope 3 alpha reaches at
                // most 40 + 3 * 59 = 217, so no byte carries into its neighbour.
                Paint(bitmap, from,
                      [&](int x, int y) { return 0x28C8140Au + slope * (x * 0x01000001u + (y << 8)); });
                converter.ResizeImage(bitmap);
                const FrameView result = ViewOf(bitmap).Window(to);
                double worst = 0;
                for (int y = 0; y < to.Height(); ++y) {
                    for (int x = 0; x < to.Width(); ++x) {
                        // Pixel centres are mapped onto each other. The first of 100 columns lies
                        // at 0.5 * 60 / 100 - 0.5 = -0.2 in the source, which makes its expected
                        // blue 10 - 0.6 = 9.4.
                        const double across = slope * ((x + 0.5) * from.Width() / to.Width() - 0.5);
                        const double down = slope * ((y + 0.5) * from.Height() / to.Height() - 0.5);
                        const double expected[] = {10 + across, 20 + down, 200, 40 + across};
                        for (int i = 0; i < 4; ++i)
                            worst = std::max(worst, std::abs(SamplesAt(result, x, y)[i] - expected[i]));
                    }
                }
                // Within a pixel and a half, and a rounding.
                EXPECT_LE(worst, 1.5 * slope + 1) << "slope " << slope;
            }
        }
    }
}

TEST(SystemResizer, GdiPlusWithoutAModeResizesNothing) {
    TBitmap bitmap(16, 16);
    const TestFrame picture = TestFrame::Noise({FormatCode::RGB32, 16, 16});
    CopyPixels(picture.View(), ViewOf(bitmap));
    TestConverter converter;
    // Type 0 lies outside the modes 1 to 8 tried above. The bitmap must come back unchanged, the
    // target rectangle included.
    converter.SetGDIPlusResizeType(0);
    Prepare(converter, ResizeMethod::GDIPlus, {0, 0, 16, 16}, {0, 0, 8, 8});
    converter.ResizeImage(bitmap);
    EXPECT_TRUE(SamePixels(ViewOf(bitmap), picture.View()));
}

#ifdef _WIN32
// Or the stand-in would pass the first test for them.
TEST(SystemResizer, TheSystemDoesTheWork) {
    TestFrame source({FormatCode::RGB32, 60, 40}), target({FormatCode::RGB32, 100, 70});
    for (const ResizeSettings& mode : EverySystemMode({0, 0, 60, 40}, {0, 0, 100, 70})) {
        // The resizer is called directly and not through a converter, so a null result or a failed
        // Resize shows up here for each mode.
        const auto resizer = SystemResizer::Create(mode);
        EXPECT_TRUE(resizer && resizer->Resize(source.View(), target.View())) << int(mode.Method);
    }
}
#endif

}  // namespace
}  // namespace framclip::test
