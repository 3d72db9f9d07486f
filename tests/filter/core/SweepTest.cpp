// Drives the pipeline with seeded, often hostile, types and settings. Each case is refused or gives the
// right picture. SWEEP_FIRST and SWEEP_CASES in the environment choose another stretch.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <random>

#include "filter/core/FramePipeline.h"
#include "tests/support/Colors.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// Draws each choice of a case from one generator, so a seed always gives the same case. The order
// of the calls matters: an extra draw changes everything after it for that seed.
class Dice {
public:
    explicit Dice(unsigned seed) : FRandom(seed) {}

    // Both ends are included, and a negative low works because the unsigned sum wraps back when it
    // becomes an int.
    int Between(int low, int high) { return low + FRandom() % (high - low + 1); }
    bool OneIn(int chances) { return Between(1, chances) == 1; }
    template <class Value>
    Value Among(std::initializer_list<Value> values) {
        // Each position is equally likely, so a repeated value weighs more: 96 comes up two times
        // in three from {96, 96, 120}.
        return values.begin()[Between(0, values.size() - 1)];
    }
    FormatCode Format() { return AllFormats[Between(0, 12)]; }
    int Hostile() { return Among({0, -1, 1, 7, 32768, INT_MAX, INT_MIN}); }

private:
    std::mt19937 FRandom;
};

FramclipperSettings AnySettings(Dice& dice) {
    FramclipperSettings settings;
    for (const SettingRow& row : SettingsTable()) {
        if (!dice.OneIn(2))
            continue;
        // A byte may be one above the row's Max, so values out of range are tried too.
        if (row.Kind == StoredAs::Boolean)
            row.Load(settings, dice.OneIn(2));
        else if (row.Kind == StoredAs::Byte)
            row.Load(settings, dice.Between(0, row.Max + 1));
        else if (dice.OneIn(20))
            row.Load(settings,
                     row.Kind == StoredAs::Integer ? dice.Hostile() : dice.Among({0.0, 1e-300, 1e300}));
        else
            row.Load(settings, dice.Between(1, 9));
    }
    // Comes after the loop to replace whatever the table loaded for these two.
    settings.MaximumInputResizeWidth = settings.MaximumInputResizeHeight = 720;
    return settings;
}

Size AnySize(Dice& dice) {
    if (dice.OneIn(400))
        return dice.Among<Size>({{1920, 1088}, {3840, 2160}});
    if (dice.OneIn(25))
        return dice.Among<Size>({{702, 576}, {853, 480}, {720, 577}, {716, 404}, {722, 480}});
    // Sides run from a twelfth of the limit up to it, so 150 gives 12 to 150, and 12 goes down to
    // a single pixel.
    const int most = dice.Among({12, 40, 150, 300});
    return {dice.Between(most / 12, most), dice.Between(most / 12, most)};
}

VideoHeader HeaderFor(Dice& dice, FormatCode format, Size size) {
    const FrameLayout layout{format, size.Width, size.Height, false, !dice.OneIn(3)};
    // About a third of the heights are negative, and a quarter of the image sizes are left at
    // zero.
    VideoHeader header{format,
                       size.Width,
                       dice.OneIn(3) ? -size.Height : size.Height,
                       Describe(format).BitCount,
                       dice.OneIn(4) ? 0 : static_cast<std::uint32_t>(layout.ImageSize()),
                       {},
                       {}};
    // Spoils one field now and then, after the image size was taken from the real dimensions.
    if (dice.OneIn(30))
        *dice.Among({&header.Width, &header.Height, &header.BitCount, &header.Target.Left,
                     &header.Target.Bottom}) = dice.Hostile();
    return header;
}

VideoHeader AnyInput(Dice& dice) {
    const Size size = AnySize(dice);
    VideoHeader header = HeaderFor(dice, dice.Format(), size);
    if (dice.OneIn(3)) {
        // Subtracting -1 puts an edge one past the frame, so some targets do not fit.
        header.Target = {dice.Between(0, 9), dice.Between(0, 9), size.Width - dice.Between(-1, 9),
                         size.Height - dice.Between(-1, 9)};
        header.Source = dice.OneIn(5) ? Rect{} : header.Target;
    }
    if (!dice.OneIn(3)) {
        const Size aspect =
            dice.OneIn(20)
                ? Size{dice.Hostile(), dice.Hostile()}
                : dice.Among<Size>({{4, 3}, {16, 9}, {16, 9}, {1, 1}, {47, 20}, {1, 10}, {10000, 1}});
        header.AspectX = aspect.Width;
        header.AspectY = aspect.Height;
    }
    return header;
}

// What was offered, with a wider pitch, or something else altogether.
VideoHeader AnyOutput(Dice& dice, FormatCode input, Size offered) {
    const FormatCode format = dice.OneIn(3) ? input : dice.Format();
    if (dice.OneIn(8))
        return HeaderFor(dice, format,
                         {offered.Width + dice.Between(-9, 9), offered.Height + dice.Between(-8, 9)});
    VideoHeader header =
        HeaderFor(dice, format, {offered.Width + (dice.OneIn(3) ? dice.Between(1, 64) : 0), offered.Height});
    // The rectangles keep the offered size, so the extra width is only pitch. This also replaces a
    // target that HeaderFor spoiled.
    header.Source = header.Target = Rect::Of(offered);
    return header;
}

// Where a column, or a row, of the output comes from: 0 to 1 across the work picture.
struct Axis {
    int Work, PAR, Margin, Cropped, Screen;

    // Takes the centre of the column. With Margin 10, Cropped 80, Screen 160 and PAR 100, column 0
    // comes from (10 + 0.5 * 80 / 160) / 100 = 0.1025.
    float operator()(int at) const { return (Margin + (at + 0.5f) * Cropped / Screen) / PAR; }
    // The aligning of the crop, the chroma and the filters' reach all move a colour a little.
    float Slack() const { return 8.f / PAR + 4.f / Work + 2.f * Cropped / Screen / PAR; }
};

// Tells whether the output of a stage can be compared through Axis. A stage that is not active
// moves nothing, while None, IntegerZoom and GDIPlus in mode 0 are left out of the comparison.
bool ShowsWholePicture(bool active, ResizeMethod method, int gdiPlusMode) {
    return !active || (method != ResizeMethod::None && method != ResizeMethod::IntegerZoom &&
                       !(method == ResizeMethod::GDIPlus && gdiPlusMode == 0));
}

void ExpectRightPicture(const PipelineSetup& setup, const TestFrame& output) {
    const auto& [settings, in, out, geometry] = setup;
    if (!ShowsWholePicture(geometry.PARResizeActive, settings.PARResampleFilter,
                           settings.PARGDIPlusResizeType) ||
        !ShowsWholePicture(geometry.ScreenResizeActive, settings.ResizeResampleFilter,
                           settings.ResizeGDIPlusResizeType))
        return;
    // Without a screen resize the cropped picture is the last one, which makes Cropped / Screen
    // equal to 1.
    const Size last = geometry.ScreenResizeActive ? geometry.Output.Extent : geometry.Cropped;
    const Axis across{geometry.Work.Width, geometry.PAR.Width, geometry.Cut.Left, geometry.Cropped.Width,
                      last.Width};
    const Axis down{geometry.Work.Height, geometry.PAR.Height, geometry.Cut.Top, geometry.Cropped.Height,
                    last.Height};
    // The output's rectangle need not match the offered size, so the comparison covers only what
    // both have.
    const Size visible = AlignSize({std::min(out.Picture.Width(), geometry.Output.Extent.Width),
                                    std::min(out.Picture.Height(), geometry.Output.Extent.Height)},
                                   {2, 2});

    const Deviation deviation = DeviationFrom(output.View().Window(Rect::Of(visible)),
                                              [&](int x, int y) { return Ramp(across(x), down(y)); });
    // Fast tables drop their smallest weights, and the two stages truncate.
    const float resizing = !geometry.PARResizeActive && !geometry.ScreenResizeActive ? 0
                           : settings.Quality == QualityLevel::High                  ? 10
                                                                                     : 40;
    // Adds what both formats lose in colour to the error in position, which RampRise turns into a
    // difference in colour.
    const float allowed = Coarseness(in.Layout.Format) + Coarseness(out.Layout.Format) + resizing +
                          RampRise * std::max(across.Slack(), down.Slack());
    EXPECT_LE(deviation.Mean, allowed);
    // Error diffusion may choose a far colour now and then.
    if (out.Layout.Format != RGB8) {
        EXPECT_LE(deviation.Largest, 2 * allowed);
    }
}

void ExpectPitchUntouched(const TestFrame& output, int pictureWidth) {
    const ConstFrameView view = output.View();
    // An odd width is rounded up, 7 to 8, since the last pair of pixels may be written whole.
    const int left = pictureWidth + pictureWidth % 2;
    if (left < view.Width) {
        const Rect beyond{left, 0, view.Width, view.Height};
        // Relies on a new TestFrame being filled with the same 0xCD that RunCase puts in the
        // output.
        EXPECT_TRUE(SamePixels(view.Window(beyond), TestFrame(output.Layout()).View().Window(beyond)));
    }
}

// False when the case is refused.
bool RunCase(unsigned seed) {
    Dice dice(seed);
    const FramclipperSettings settings = AnySettings(dice);
    // Each step runs only if the one before gave a value, so an empty out means a refusal at
    // whichever step.
    const auto in = CheckInputFormat(AnyInput(dice));
    const Display display{dice.Among<Size>({{320, 180}, {320, 240}, {200, 360}, {853, 480}}),
                          {dice.Among({96, 96, 120}), 96}};
    const auto geometry = in ? ComputeGeometry(in->Shape(), settings, display, dice.OneIn(4)) : std::nullopt;
    const auto out = geometry ? CheckOutputFormat(AnyOutput(dice, in->Layout.Format, geometry->Output.Extent))
                              : std::nullopt;
    if (!out)
        return false;

    // Whatever lies outside the picture is magenta.
    TestFrame input(in->Layout, 0, dice.OneIn(4) ? dice.Between(1, 15) : 0);
    Paint(input, [&](int x, int y) {
        const Rect& picture = in->Picture;
        if (!Rect::At(x - picture.Left, y - picture.Top, {1, 1}).LiesWithin(picture.Extent()))
            return Color{255, 0, 255};
        // Positions are fractions of the work size, which can be smaller than the picture, so they
        // stop at 1.
        return Ramp(std::min(1.f, (x - picture.Left + 0.5f) / geometry->Work.Width),
                    std::min(1.f, (y - picture.Top + 0.5f) / geometry->Work.Height));
    });
    const std::vector<std::uint8_t> original(input.Bytes().begin(), input.Bytes().end());
    TestFrame output(out->Layout, 0xCD, dice.OneIn(4) ? dice.Between(1, 15) : 0);

    SCOPED_TRACE(testing::PrintToString(std::tuple(in->Layout.Format, in->Picture, geometry->PAR,
                                                   geometry->Cropped, out->Layout.Format, out->Picture)) +
                 ", methods " +
                 testing::PrintToString(
                     std::pair(int(settings.PARResampleFilter), int(settings.ResizeResampleFilter))));
    PipelineSetup setup{settings, *in, *out, *geometry};
    setup.Input.Colors = input.Colors;
    // Rolls 3, 4 and 5 all choose entry 3, so that processor is used in half of the cases.
    FramePipeline pipeline({EveryProcessor[std::min(dice.Between(0, 5), 3)], dice.Between(1, 3)});
    pipeline.ApplySettings(setup);
    const FrameModes modes{settings.Dithering, settings.Quantization};
    // Buffers one byte short have to be refused, and the same pipeline must still handle the full
    // ones after that.
    EXPECT_FALSE(pipeline.ProcessFrame(input.Bytes().subspan(1), output.Bytes(), modes));
    EXPECT_FALSE(pipeline.ProcessFrame(input.Bytes(), output.Bytes().subspan(1), modes));
    EXPECT_TRUE(pipeline.ProcessFrame(input.Bytes(), output.Bytes(), modes));

    EXPECT_TRUE(std::ranges::equal(input.Bytes(), original));
    // Needed before the comparison, because RGB8 pixels are only indexes into these colours.
    if (const Palette* colors = pipeline.OutputPalette())
        output.Colors = *colors;
    ExpectRightPicture(setup, output);
    ExpectPitchUntouched(output, out->Picture.Width());
    return true;
}

// Text that does not start with a number makes stoul throw.
unsigned FromEnvironment(const char* name, unsigned usual) {
    const char* text = std::getenv(name);
    return text ? std::stoul(text) : usual;
}

TEST(SweepWithThreads, EveryCaseIsRefusedOrRight) {
    const unsigned first = FromEnvironment("SWEEP_FIRST", 0);
    const unsigned cases = FromEnvironment("SWEEP_CASES", 1000);
    unsigned processed = 0;
    for (unsigned seed = first; seed < first + cases; ++seed) {
        // With the seed from this message as SWEEP_FIRST and SWEEP_CASES set to 1, a failing case
        // runs alone.
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // An exception fails its own case, and the sweep goes on.
        EXPECT_NO_THROW(processed += RunCase(seed));
    }
    std::cout << processed << " of " << cases << " cases gave a picture\n";
    // Without a lower limit, refusing every case would pass.
    EXPECT_GE(processed, cases / 4);
}

}  // namespace
}  // namespace framclip::test
