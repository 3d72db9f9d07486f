// Which member a call gets.
#include <gtest/gtest.h>

#include "engine/ConversionDispatch.h"
#include "engine/kernels/depth/Depth.h"
#include "engine/kernels/moves/Moves.h"
#include "engine/kernels/repack/Repack.h"
#include "engine/kernels/rgbtoyuv/RgbToYuv.h"
#include "engine/kernels/yuvtorgb/YuvToRgb.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {
namespace {

using enum FormatCode;

// The last three fields have defaults, so a row names a processor, a quality or a misalignment
// only where it departs from SSE2, fast and 0. Aggregate initialization goes in order, which is
// why the rows with a misalignment of 8 repeat the two defaults before it.
struct Call {
    FormatCode From, To;
    Size Extent;
    const Kernel* Expected;
    std::uint32_t Processor = Sse2Processor;
    QualityLevel Quality = QualityLevel::Fast;
    int Misalignment = 0;  // Of the target.
};

// The frames only give the selection views with real sizes and addresses; no kernel runs. Members
// are told apart by the address of their kernel object, and an expected nullptr means that the
// pair has no direct member.
void Check(TCSCJobKind job, std::initializer_list<Call> calls) {
    for (const Call& call : calls) {
        const auto [width, height] = call.Extent;
        const TestFrame source({call.From, width, height}),
            target({call.To, width, height}, 0, call.Misalignment);
        const ConversionChoice choice =
            SelectConversion(job, source.View(), target.View(), SetsOf(call.Processor), call.Quality);
        // The elements of an initializer_list are contiguous, so the pointer difference is the
        // row's index, counted from 0. EXPECT lets the remaining rows run after a failure.
        EXPECT_EQ(choice.Member, call.Expected) << "call " << &call - calls.begin();
    }
}

// Width 720 is a multiple of 16, 712 only of 8. Planar formats depend on the height too: YV12 at
// 48 x 2 has its second chroma plane at byte 96 + 24 = 120, a multiple of 8 but not of 16, and at
// 24 x 2 at 48 + 12 = 60, a multiple of neither.
TEST(Dispatch, FallsThroughTheTiersBySizeAndAlignment) {
    Check(TCSCJobKind::Convert,
          {
              {YV12, UYVY, {720, 576}, &PlanarToUYVYSSE2},
              {YV12, UYVY, {712, 576}, &PlanarToUYVYMMX},
              {YV12, UYVY, {48, 2}, &PlanarToUYVYMMX},
              {YV12, UYVY, {24, 2}, &PlanarToUYVY},
              {YV12, UYVY, {720, 576}, &PlanarToUYVYMMX, Sse2Processor, QualityLevel::Fast, 8},
              {RGB555, UYVY, {720, 576}, &RGB555ToUYVYSSE2},
              {RGB555, UYVY, {722, 2}, &RGB555ToUYVYMMX},
              {RGB555, UYVY, {722, 1}, &RGB555ToUYVY},
              {RGB555, YV12, {716, 576}, &RGB555ToPlanarMMX},
              {RGB24, NV12, {720, 576}, &RGB24ToNV12SSE2},
              {RGB24, NV12, {724, 576}, &RGB24ToNV12MMX},
              {RGB24, NV12, {8, 8}, &RGB24ToNV12},
              {RGB24, YUY2, {7, 2}, &RGB24ToYUY2SSE2},
              {YUY2, YV12, {720, 576}, &YUY2ToPlanarSSE2},
              {YUY2, YV12, {712, 576}, &YUY2ToPlanarMMX},
              {NV12, I420, {720, 576}, &NV12ToPlanarSSE2},
              {NV12, I420, {720, 574}, &NV12ToPlanarMMX},
              {IYUV, ARGB32, {720, 576}, &YV12ToRGB32SSE2},
              {ARGB32, IYUV, {720, 576}, &RGB32ToI420HQSSE2, Sse2Processor, QualityLevel::High},
              {RGB8, RGB32, {720, 576}, &RGB8ToRGB32},
              {YUY2, RGB8, {16, 2}, nullptr},
              {None, None, {16, 2}, nullptr},
          });
}

// The suffix of a member does not tell which processor gets it: YUY2ToUYVYMMX is expected with
// SSE, while plain MMX falls back to YUY2ToUYVY. Quality can also open a tier, as the last two
// rows show.
TEST(Dispatch, KeepsToWhatTheProcessorHas) {
    // At 64 x 8 the luma plane has 512 bytes and a chroma plane 128, so no size rule interferes
    // and only processor and quality decide.
    const Size size{64, 8};
    Check(TCSCJobKind::Convert, {
                                    {YV12, UYVY, size, &PlanarToUYVY, PlainProcessor},
                                    {YUY2, UYVY, size, &YUY2ToUYVYMMX, SseProcessor},
                                    {YUY2, UYVY, size, &YUY2ToUYVY, MmxProcessor},
                                    {YUY2, YV12, size, &YUY2ToPlanar, MmxProcessor},
                                    {YUY2, RGB32, size, &YUY2ToRGB32MMX, MmxProcessor},
                                    {NV12, YUY2, size, &NV12ToYUY2MMX, MmxProcessor},
                                    {NV12, YVYU, size, &NV12ToYVYU, MmxProcessor},
                                    {RGB32, YVYU, size, &RGB32ToYVYUMMX, MmxProcessor},
                                    {RGB32, UYVY, size, &RGB32ToUYVY, MmxProcessor},
                                    {RGB32, YUY2, size, &RGB32ToYUY2, MmxProcessor},
                                    {RGB32, YUY2, size, &RGB32ToYUY2HQMMX, MmxProcessor, QualityLevel::High},
                                });
}

// The x32 member needs more than the general SSE2 one: 704 and its half, 352, are multiples of 32,
// but 720 is not, and a target 8 bytes off loses it as well.
TEST(Dispatch, CopiesBetweenFormatsOfOneLayout) {
    Check(TCSCJobKind::Convert,
          {
              {YV12, YV12, {720, 576}, &CopyPlanarSSE2},
              {YV12, I420, {704, 576}, &CopyPlanarSSE2x32},
              {YV12, YV12, {704, 576}, &CopyPlanarSSE2, Sse2Processor, QualityLevel::Fast, 8},
              {NV12, NV12, {12, 2}, &CopyNV12Aligned, PlainProcessor},
              {RGB32, ARGB32, {6, 2}, &CopyPackedMMX8, MmxProcessor},
              {RGB555, RGB555, {7, 2}, &CopyPackedSSE2x16},
              {RGB8, RGB8, {14, 2}, &CopyPackedSSE2},
          });
}

TEST(Dispatch, HasRulesOfItsOwnAtTheWorkingFormat) {
    Check(TCSCJobKind::ToRGB32,
          {
              {NV12, RGB32, {640, 480}, &NV12ToRGB32SSE2},
              {NV12, RGB32, {640, 479}, &NV12ToRGB32},
              {NV12, RGB32, {4, 2}, &NV12ToRGB32MMX},
              {IYUV, RGB32, {16, 4}, &I420ToRGB32SSE2},
              {YV12, RGB32, {16, 2}, &YV12ToRGB32MMX},  // The U plane starts at byte 40.
              {RGB565, RGB32, {6, 2}, &RGB565ToRGB32, MmxProcessor},
              {ARGB32, RGB32, {6, 2}, &ARGB32ToRGB32},
          });
    // Two pixels per row are enough for a vector member here. Between the two 32-bit formats this
    // job expects a member of its own, not one of the copies that Convert uses.
    Check(TCSCJobKind::FromRGB32, {
                                      {RGB32, RGB565, {2, 2}, &RGB32ToRGB565MMX},
                                      {RGB32, YVYU, {2, 2}, &RGB32ToYVYUSSE2},
                                      {RGB32, ARGB32, {2, 2}, &RGB32ToARGB32},
                                  });
}

}  // namespace
}  // namespace framclip::test
