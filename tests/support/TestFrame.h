// Frames for tests, and the ways to set up a converter that tests share.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/QozCSConverter.h"

namespace framclip {

void PrintTo(FormatCode format, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

namespace test {

// A frame in a heap block that ends with it, so that AddressSanitizer sees any overrun.
class TestFrame {
public:
    // Every byte is `fill`. The frame starts `misalignment` bytes after a 16-byte boundary.
    explicit TestFrame(const FrameLayout& layout, std::uint8_t fill = 0xCD, int misalignment = 0);
    // Seeded noise in every byte, and in the palette.
    static TestFrame Noise(const FrameLayout& layout, unsigned seed = 1, int misalignment = 0);

    FrameView View();
    ConstFrameView View() const;
    const FrameLayout& Layout() const { return FLayout; }
    std::span<std::uint8_t> Bytes() const { return FStorage.Bytes().subspan(FMisalignment); }

    Palette Colors{};

private:
    FrameLayout FLayout;
    int FMisalignment;
    AlignedBuffer FStorage;
};

// The samples of a pixel: Y, U, V; or its bytes as they are stored. Finds them without the help of
// Window or Plane. `y` counts from the top of the picture.
std::array<int, 4> SamplesAt(const ConstFrameView& frame, int x, int y);

// Whether the views have one size and the same bytes in row i of every plane; names the first difference.
::testing::AssertionResult SamePixels(const ConstFrameView& actual, const ConstFrameView& expected);

// Whether `actual` shows the part of `picture` that starts at (left, top).
::testing::AssertionResult ShowsPartOf(const ConstFrameView& actual, const ConstFrameView& picture, int left,
                                       int top);

// False when an MMX kernel has left the x87 registers in use. Only the 32-bit build can tell.
bool FpuIsUsable();

// Processors to pretend to run on.
inline constexpr std::uint32_t PlainProcessor = 0;
inline constexpr std::uint32_t MmxProcessor = FeatureMMX;
inline constexpr std::uint32_t SseProcessor = FeatureMMX | FeatureSSE;
inline constexpr std::uint32_t Sse2Processor = FeatureMMX | FeatureSSE | FeatureSSE2;
inline constexpr std::uint32_t EveryProcessor[] = {PlainProcessor, MmxProcessor, SseProcessor, Sse2Processor};

InstructionSets SetsOf(std::uint32_t processor);

// A converter that posts every job it may, however small, to `workers` threads.
class TestConverter : public TRGBColorSpace {
public:
    explicit TestConverter(std::uint32_t processor = Sse2Processor, int workers = 1);
};

}  // namespace test
}  // namespace framclip
