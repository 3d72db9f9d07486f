/*
 * Builds the frames that tests work on, and reads, compares and prints them. A TestFrame owns its
 * bytes and its palette and hands out views that point into both, so a view must not outlive its
 * frame. SamplesAt finds the samples of one pixel for any format, and ShowsPartOf compares through
 * it, whereas SamePixels compares the stored bytes plane by plane.
 */
#include "tests/support/TestFrame.h"

#include <algorithm>
#include <random>

namespace framclip {

// GoogleTest finds these overloads through the namespace of the argument's type, so they must stay
// outside `test`.
void PrintTo(FormatCode format, std::ostream* out) {
    *out << Describe(format).Name;
}

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.Width << " x " << size.Height;
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << '(' << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ')';
}

namespace test {

TestFrame::TestFrame(const FrameLayout& layout, std::uint8_t fill, int misalignment)
    : FLayout(layout), FMisalignment(misalignment) {
    // The extra bytes lie in front: an image of 48 bytes with a misalignment of 1 takes bytes 1 to
    // 48 of 49. Bytes() skips the first, which the fill below therefore leaves alone.
    FStorage.Resize(layout.ImageSize() + misalignment);
    std::ranges::fill(Bytes(), fill);
}

TestFrame TestFrame::Noise(const FrameLayout& layout, unsigned seed, int misalignment) {
    TestFrame frame(layout, 0, misalignment);
    // The standard fixes the sequence of this generator, so a seed gives the same noise
    // everywhere.
    std::mt19937 random(seed);
    std::ranges::generate(frame.Bytes(), [&] { return static_cast<std::uint8_t>(random()); });
    std::ranges::generate(frame.Colors, std::ref(random));
    return frame;
}

FrameView TestFrame::View() {
    FrameView view = FLayout.View(Bytes().data());
    // Points into this very object, so a view taken before the frame is moved still refers to the
    // old one.
    view.Colors = &Colors;
    return view;
}

ConstFrameView TestFrame::View() const {
    // The other View changes no member, and the type returned here makes the pixels read-only
    // again.
    return const_cast<TestFrame*>(this)->View();
}

std::array<int, 4> SamplesAt(const ConstFrameView& frame, int x, int y) {
    const int row = frame.TopDown ? y : frame.Height - 1 - y;
    const std::uint8_t* pixels = frame.Pixels.Row(row);
    // The start of the 4-byte group that two pixels share: for x = 5 it is byte 8. In YUY2 the Y
    // is then byte 10, U byte 9 and V byte 11.
    const std::uint8_t* pair = pixels + x / 2 * 4;
    switch (frame.Format) {
    case FormatCode::UYVY: return {pixels[2 * x + 1], pair[0], pair[2]};
    case FormatCode::YUY2: return {pixels[2 * x], pair[1], pair[3]};
    case FormatCode::YVYU: return {pixels[2 * x], pair[3], pair[1]};
    default: break;
    }
    if (Is420(frame.Format)) {
        // A single row has no chroma row to read, so it counts as grey.
        if (frame.Height == 1)
            return {pixels[x], 128, 128};
        // The last row of an odd height borrows the chroma row above it: with 5 rows, row 4 would
        // ask for chroma row 2 but gets 1.
        const int chromaRow = std::min(row / 2, frame.Height / 2 - 1);
        const std::uint8_t* u = frame.U.Row(chromaRow);
        if (IsNV12(frame.Format))
            return {pixels[x], u[x / 2 * 2], u[x / 2 * 2 + 1]};
        return {pixels[x], u[x / 2], frame.V.Row(chromaRow)[x / 2]};
    }
    // Starts as zeros, so a 2-byte pixel gives its two bytes and two zeros.
    std::array<int, 4> bytes{};
    const int size = Describe(frame.Format).BytesPerPixel;
    std::copy_n(pixels + x * size, size, bytes.begin());
    return bytes;
}

::testing::AssertionResult SamePixels(const ConstFrameView& actual, const ConstFrameView& expected) {
    // Only the size is checked here. The formats must match already, since the planes and row
    // lengths below are those of `actual`.
    if (actual.Extent() != expected.Extent())
        return ::testing::AssertionFailure() << "the size is " << ::testing::PrintToString(actual.Extent());
    for (int index = 0; index < actual.PlaneCount(); ++index) {
        const auto plane = actual.Plane(index);
        for (int y = 0; y < plane.Rows; ++y) {
            const std::uint8_t* row = plane.Row(y);
            const auto [got, wanted] = std::mismatch(row, row + plane.RowBytes, expected.Plane(index).Row(y));
            if (got != row + plane.RowBytes) {
                // The unary plus makes a byte an int, which prints as a number and not as a
                // character.
                return ::testing::AssertionFailure() << "plane " << index << ", row " << y << ", byte "
                                                     << got - row << " is " << +*got << ", not " << +*wanted;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsPartOf(const ConstFrameView& actual, const ConstFrameView& picture, int left,
                                       int top) {
    // The part must lie wholly inside `picture`; nothing here checks that.
    for (int y = 0; y < actual.Height; ++y) {
        for (int x = 0; x < actual.Width; ++x) {
            if (SamplesAt(actual, x, y) != SamplesAt(picture, left + x, top + y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        }
    }
    return ::testing::AssertionSuccess();
}

bool FpuIsUsable() {
    // Volatile makes the sum happen at run time. With the registers still marked as in use,
    // loading a value gives a NaN and the comparison fails.
    volatile long double one = 1;
    return one + one == 2;
}

InstructionSets SetsOf(std::uint32_t processor) {
    return InstructionSets::Of(processor, true, true);
}

TestConverter::TestConverter(std::uint32_t processor, int workers) : TRGBColorSpace({processor, workers}) {
    SetThreadSleep(-1);
    SetControlProcessors(false);
}

}  // namespace test
}  // namespace framclip
