// What the tests of resizing through the converter share.
#pragma once

#include <vector>

#include "tests/support/TestFrame.h"

namespace framclip::test {

// PrepareResize comes last because it works from the three settings before it. It throws on sizes
// or methods it refuses, and the converter then has no usable output.
inline void Prepare(TRGBColorSpace& converter, ResizeMethod method, const Rect& source, const Rect& dest) {
    converter.SetResizeMethod(method);
    converter.SetSourceRect(source);
    converter.SetDestRect(dest);
    converter.PrepareResize();
}

// All of `source`, resized into a frame that ends with its last byte.
inline TestFrame Resized(TRGBColorSpace& converter, ResizeMethod method, const TestFrame& source, Size size) {
    // The target takes over format and row order, so only the size differs.
    const ConstFrameView from = source.View();
    TestFrame target({from.Format, size.Width, size.Height, from.TopDown});
    Prepare(converter, method, Rect::Of(from.Extent()), Rect::Of(size));
    // The converter stays prepared and bound afterwards, and callers may go on with ResizeFrame.
    // The source then has to outlive those calls.
    converter.Bind(from);
    converter.ResizeFrame(target.View());
    return target;
}

// Includes both ends and assumes consecutive codes in between; if first lies after last, the list
// is empty.
inline std::vector<ResizeMethod> MethodsFrom(ResizeMethod first, ResizeMethod last) {
    std::vector<ResizeMethod> methods;
    for (int code = static_cast<int>(first); code <= static_cast<int>(last); ++code)
        methods.push_back(static_cast<ResizeMethod>(code));
    return methods;
}

// The format's black, as SamplesAt gives it.
inline std::array<int, 4> BlackOf(FormatCode format) {
    return IsYUVFormat(format) ? std::array{16, 128, 128, 0} : std::array{0, 0, 0, 0};
}

// Whether SamplesAt(x, y) is `expected(x, y)` everywhere.
template <class Expected>
::testing::AssertionResult EveryPixelIs(const ConstFrameView& frame, Expected expected) {
    // Stops at the first difference and reports it with the format and size. A frame without
    // pixels passes.
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            const std::array<int, 4> wanted = expected(x, y);
            if (const auto got = SamplesAt(frame, x, y); got != wanted) {
                return ::testing::AssertionFailure()
                       << Describe(frame.Format).Name << ' ' << frame.Width << " x " << frame.Height << ": ("
                       << x << ", " << y << ") is " << ::testing::PrintToString(got) << ", not "
                       << ::testing::PrintToString(wanted);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace framclip::test
