/*
 * Maps a job, a pair of formats and a quality level to a cell: the plain, MMX and SSE2 members
 * with the sizes that the vector ones ask for. FindCell searches a small table for the ways to and
 * from RGB32 as the working format, then the general one, and the first line that fits wins, so
 * the order of lines carries meaning. The tables are constants, so searches need no set-up and no
 * lock, and a returned pointer stays valid for the whole run. The size rules are only stated here;
 * the dispatch code tests them against a call.
 */
#include "engine/ConversionTable.h"

#include "engine/kernels/depth/Depth.h"
#include "engine/kernels/repack/Repack.h"
#include "engine/kernels/rgbtoyuv/RgbToYuv.h"
#include "engine/kernels/yuvtorgb/YuvToRgb.h"

namespace framclip {
namespace {

using enum FormatCode;
using enum Twin;

// Some MMX members run only on a processor that has the integer instructions of SSE too.
constexpr TierRules OnSse(TierRules rules) {
    // The parameter is a copy, so the named rule keeps its own tier for lines that use it bare,
    // such as RGB32 to YUY2 at High.
    rules.MmxTier = Tier::MMXSSE;
    return rules;
}

// clang-format off
// What the MMX member asks of a call, then what the SSE2 member asks.
constexpr TierRules AnyTo16      {{.WidthUnit = 2, .MinArea = 4}};
// Stricter than AnyTo16 for small frames: 2 by 2 pixels have the area of 4 that AnyTo16 wants, but
// their target is only 8 bytes. So RGB32 to RGB555 may take the plain member under Convert and the
// MMX one under FromRGB32.
constexpr TierRules PackedTo16   {{.WidthUnit = 2, .MinTarget = 16}};
// Serves RGB24 on either side, so the 32 bytes mean different sizes. At 4 pixels wide, an RGB24
// target has rows of 12 bytes and needs 3 of them, while an RGB555 target has rows of 8 and needs
// 4.
constexpr TierRules With24       {{.WidthUnit = 4, .MinTarget = 32}};
// A single row of 4 pixels makes 12 bytes and fails; two rows make 24 and pass.
constexpr TierRules Rgb16To24    {{.WidthUnit = 4, .MinTarget = 16}};
// In pixels the minimums are 4 for MMX and 8 for SSE2, in whatever shape: 2 by 2 passes the first,
// 2 by 4 both.
constexpr TierRules Rgb16To32    {{.WidthUnit = 2, .MinTarget = 16}, {.WidthUnit = 2, .MinTarget = 32}};
// The unit applies to the whole padded source, not to a row. Rows of 2 pixels are 4 bytes, so 2
// rows satisfy MMX and 4 rows SSE2.
constexpr TierRules Rgb16To422   {{.SourceUnit = 8}, {.SourceUnit = 16}, Tier::MMXSSE};
// The source units follow from the width units, as 4 pixels of 2 bytes make 8 bytes and 8 pixels
// make 16. The width alone decides.
constexpr TierRules Rgb16To420   {{.WidthUnit = 4, .SourceUnit = 8}, {.WidthUnit = 8, .SourceUnit = 16}};
// Both minimums come to two rows at the least width: 4 by 2 pixels are 32 bytes of RGB32, and 8 by
// 2 are 64.
constexpr TierRules Rgb24To32    {{.WidthUnit = 4, .MinTarget = 32}, {.WidthUnit = 8, .MinTarget = 64}};
// The row unit counts padding, so it is looser than a width unit. A row of 7 pixels is 14 bytes,
// padded to 16, and with two rows the target has the 32 bytes that SSE2 asks for.
constexpr TierRules Rgb24To422   {{.TargetRowUnit = 8, .MinTarget = 16},
                                  {.TargetRowUnit = 16, .MinTarget = 32}, Tier::MMXSSE};
// At 12 bits per pixel, 16 by 6 pixels are 144 bytes and pass for MMX, while 16 by 4 are 96 and
// fail.
constexpr TierRules Rgb24To420   {{.WidthUnit = 4, .MinTarget = 128}, {.WidthUnit = 8, .MinTarget = 256}};
// SSE2 needs no minimum of its own, because a target that is not empty and a multiple of 16 has at
// least 16 bytes. At 4 pixels wide, 2 rows make 16 bytes and pass; 3 rows make 24 and leave the
// call to MMX.
constexpr TierRules Rgb32To422   {{.MinTarget = 8}, {.TargetUnit = 16}};
// One chroma row stands for two rows of pixels, hence the even height. It binds bands as well: a
// cut after an odd row turns both vector members away from that band.
constexpr TierRules Rgb32To420   {{.WidthUnit = 4, .HeightUnit = 2}, {.WidthUnit = 16, .HeightUnit = 2}};
// Only the amount counts, not the shape: 8 pixels for MMX and 16 for SSE2, so even a frame 2
// pixels wide passes with 4 or 8 rows.
constexpr TierRules Yuv422To32   {{.MinTarget = 32}, {.MinTarget = 64}};
// The width units are 8 and 16 bytes of a row at 2 bytes per pixel.
constexpr TierRules Yuv422To422  {{.WidthUnit = 4}, {.WidthUnit = 8}, Tier::MMXSSE};
// For SSE2, 16 pixels are 32 bytes of a source row. The height is left open, unlike in the rules
// that start from 4:2:0 and go to RGB32 or 4:2:2.
constexpr TierRules Yuv422To420  {{.WidthUnit = 4}, {.WidthUnit = 16}, Tier::MMXSSE};
// The lines that use this have no SSE2 member, so the default SSE2 rule is never consulted.
constexpr TierRules Yuv420To16   {{.WidthUnit = 8}};
// MMX starts at 8 pixels and goes on in steps of 4: a width of 4 fails, 12 passes. SSE2 needs no
// minimum, since its unit already sets one of 16.
constexpr TierRules Yuv420To32   {{.WidthUnit = 4, .MinWidth = 8, .HeightUnit = 2},
                                  {.WidthUnit = 16, .HeightUnit = 2}};
// The minimums are four units each. A width of 48 is a multiple of 16 but below 64, so it goes to
// MMX; from 64 on, multiples of 16 can go to SSE2.
constexpr TierRules Yuv420To422  {{.WidthUnit = 8, .MinWidth = 32, .HeightUnit = 2},
                                  {.WidthUnit = 16, .MinWidth = 64, .HeightUnit = 2}};
// The area unit adds to the width and height rules of SSE2. A frame of 80 by 2 has 160 pixels,
// which 64 does not divide, so MMX is next in line; 80 by 4 has 320, five times 64, and passes.
constexpr TierRules Yuv420To420  {{.WidthUnit = 8, .MinWidth = 32, .HeightUnit = 2},
                                  {.WidthUnit = 16, .MinWidth = 64, .HeightUnit = 2, .AreaUnit = 64}};
// Differs from Rgb16To32 for MMX only: 2 by 2 pixels pass there with 16 bytes, but fail the width
// unit of 4 here.
constexpr TierRules Rgb565ToWork {{.WidthUnit = 4}, Rgb16To32.Sse2};
// Without the least width of 8, a frame 4 pixels wide may take MMX on its way to the working
// format, though not under Convert.
constexpr TierRules Nv12ToWork   {{.WidthUnit = 4, .HeightUnit = 2}, Yuv420To32.Sse2};
// Looser than With24: 4 by 2 pixels have the area of 8, while their 24 bytes of RGB24 miss the 32
// that With24 wants.
constexpr TierRules WorkTo24     {{.WidthUnit = 4, .MinArea = 8}};
// Counted in pixels instead of padded bytes. A frame of 2 by 2 meets the SSE2 unit of 4 here, but
// its 8 target bytes fail the 16 of Rgb32To422.
constexpr TierRules WorkTo422    {{.MinArea = 2}, {.AreaUnit = 4}};

// The first line that covers a pair counts. RGB32 covers ARGB32 too, I420 covers IYUV, and YV12 both.
constexpr ConversionCell Cells[] = {
    {RGB8, RGB555, Both, AnyTo16, &RGB8ToRGB555},
    {RGB8, RGB565, Both, AnyTo16, &RGB8ToRGB565},
    {RGB8, RGB24,  Both, {},      &RGB8ToRGB24},
    {RGB8, RGB32,  Both, {},      &RGB8ToRGB32},
    {RGB8, UYVY,   Fast, {},      &RGB8ToUYVY},
    {RGB8, UYVY,   High, {},      &RGB8ToUYVYHQ},
    {RGB8, YUY2,   Fast, {},      &RGB8ToYUY2},
    {RGB8, YUY2,   High, {},      &RGB8ToYUY2HQ},
    {RGB8, YVYU,   Fast, {},      &RGB8ToYVYU},
    {RGB8, YVYU,   High, {},      &RGB8ToYVYUHQ},
    {RGB8, YV12,   Fast, {},      &RGB8ToPlanar},
    {RGB8, YV12,   High, {},      &RGB8ToPlanarHQ},
    {RGB8, NV12,   Fast, {},      &RGB8ToNV12},
    {RGB8, NV12,   High, {},      &RGB8ToNV12HQ},

    {RGB555, RGB565, Both, PackedTo16, &RGB555ToRGB565, &RGB555ToRGB565MMX},
    {RGB555, RGB24,  Both, Rgb16To24,  &RGB555ToRGB24, &RGB555ToRGB24MMX},
    {RGB555, RGB32,  Fast, Rgb16To32,  &RGB555ToRGB32, &RGB555ToRGB32MMX, &RGB555ToRGB32SSE2},
    {RGB555, RGB32,  High, Rgb16To32,  &RGB555ToRGB32HQ, &RGB555ToRGB32HQMMX, &RGB555ToRGB32HQSSE2},
    {RGB555, UYVY,   Fast, Rgb16To422, &RGB555ToUYVY, &RGB555ToUYVYMMX, &RGB555ToUYVYSSE2},
    {RGB555, UYVY,   High, Rgb16To422, &RGB555ToUYVYHQ, &RGB555ToUYVYHQMMX, &RGB555ToUYVYHQSSE2},
    {RGB555, YUY2,   Fast, Rgb16To422, &RGB555ToYUY2, &RGB555ToYUY2MMX, &RGB555ToYUY2SSE2},
    {RGB555, YUY2,   High, Rgb16To422, &RGB555ToYUY2HQ, &RGB555ToYUY2HQMMX, &RGB555ToYUY2HQSSE2},
    {RGB555, YVYU,   Fast, Rgb16To422, &RGB555ToYVYU, &RGB555ToYVYUMMX, &RGB555ToYVYUSSE2},
    {RGB555, YVYU,   High, Rgb16To422, &RGB555ToYVYUHQ, &RGB555ToYVYUHQMMX, &RGB555ToYVYUHQSSE2},
    {RGB555, YV12,   Fast, Rgb16To420, &RGB555ToPlanar, &RGB555ToPlanarMMX, &RGB555ToPlanarSSE2},
    {RGB555, YV12,   High, Rgb16To420, &RGB555ToPlanarHQ, &RGB555ToPlanarHQMMX, &RGB555ToPlanarHQSSE2},
    {RGB555, NV12,   Fast, Rgb16To420, &RGB555ToNV12, &RGB555ToNV12MMX, &RGB555ToNV12SSE2},
    {RGB555, NV12,   High, Rgb16To420, &RGB555ToNV12HQ, &RGB555ToNV12HQMMX, &RGB555ToNV12HQSSE2},

    {RGB565, RGB555, Both, PackedTo16, &RGB565ToRGB555, &RGB565ToRGB555MMX},
    {RGB565, RGB24,  Both, Rgb16To24,  &RGB565ToRGB24, &RGB565ToRGB24MMX},
    {RGB565, RGB32,  Fast, Rgb16To32,  &RGB565ToRGB32, &RGB565ToRGB32MMX, &RGB565ToRGB32SSE2},
    {RGB565, RGB32,  High, Rgb16To32,  &RGB565ToRGB32HQ, &RGB565ToRGB32HQMMX, &RGB565ToRGB32HQSSE2},
    {RGB565, UYVY,   Fast, Rgb16To422, &RGB565ToUYVY, &RGB565ToUYVYMMX, &RGB565ToUYVYSSE2},
    {RGB565, UYVY,   High, Rgb16To422, &RGB565ToUYVYHQ, &RGB565ToUYVYHQMMX, &RGB565ToUYVYHQSSE2},
    {RGB565, YUY2,   Fast, Rgb16To422, &RGB565ToYUY2, &RGB565ToYUY2MMX, &RGB565ToYUY2SSE2},
    {RGB565, YUY2,   High, Rgb16To422, &RGB565ToYUY2HQ, &RGB565ToYUY2HQMMX, &RGB565ToYUY2HQSSE2},
    {RGB565, YVYU,   Fast, Rgb16To422, &RGB565ToYVYU, &RGB565ToYVYUMMX, &RGB565ToYVYUSSE2},
    {RGB565, YVYU,   High, Rgb16To422, &RGB565ToYVYUHQ, &RGB565ToYVYUHQMMX, &RGB565ToYVYUHQSSE2},
    {RGB565, YV12,   Fast, Rgb16To420, &RGB565ToPlanar, &RGB565ToPlanarMMX, &RGB565ToPlanarSSE2},
    {RGB565, YV12,   High, Rgb16To420, &RGB565ToPlanarHQ, &RGB565ToPlanarHQMMX, &RGB565ToPlanarHQSSE2},
    {RGB565, NV12,   Fast, Rgb16To420, &RGB565ToNV12, &RGB565ToNV12MMX, &RGB565ToNV12SSE2},
    {RGB565, NV12,   High, Rgb16To420, &RGB565ToNV12HQ, &RGB565ToNV12HQMMX, &RGB565ToNV12HQSSE2},

    {RGB24, RGB555, Both, With24,     &RGB24ToRGB555, &RGB24ToRGB555MMX},
    {RGB24, RGB565, Both, With24,     &RGB24ToRGB565, &RGB24ToRGB565MMX},
    {RGB24, RGB32,  Both, Rgb24To32,  &RGB24ToRGB32, &RGB24ToRGB32MMX, &RGB24ToRGB32SSE2},
    {RGB24, UYVY,   Fast, Rgb24To422, &RGB24ToUYVY, &RGB24ToUYVYMMX, &RGB24ToUYVYSSE2},
    {RGB24, UYVY,   High, Rgb24To422, &RGB24ToUYVYHQ, &RGB24ToUYVYHQMMX, &RGB24ToUYVYHQSSE2},
    {RGB24, YUY2,   Fast, Rgb24To422, &RGB24ToYUY2, &RGB24ToYUY2MMX, &RGB24ToYUY2SSE2},
    {RGB24, YUY2,   High, Rgb24To422, &RGB24ToYUY2HQ, &RGB24ToYUY2HQMMX, &RGB24ToYUY2HQSSE2},
    {RGB24, YVYU,   Fast, Rgb24To422, &RGB24ToYVYU, &RGB24ToYVYUMMX, &RGB24ToYVYUSSE2},
    {RGB24, YVYU,   High, Rgb24To422, &RGB24ToYVYUHQ, &RGB24ToYVYUHQMMX, &RGB24ToYVYUHQSSE2},
    {RGB24, YV12,   Fast, Rgb24To420, &RGB24ToPlanar, &RGB24ToPlanarMMX, &RGB24ToPlanarSSE2},
    {RGB24, YV12,   High, Rgb24To420, &RGB24ToPlanarHQ, &RGB24ToPlanarHQMMX, &RGB24ToPlanarHQSSE2},
    {RGB24, NV12,   Fast, Rgb24To420, &RGB24ToNV12, &RGB24ToNV12MMX, &RGB24ToNV12SSE2},
    {RGB24, NV12,   High, Rgb24To420, &RGB24ToNV12HQ, &RGB24ToNV12HQMMX, &RGB24ToNV12HQSSE2},

    {RGB32, RGB555, Both, PackedTo16,        &RGB32ToRGB555, &RGB32ToRGB555MMX},
    {RGB32, RGB565, Both, PackedTo16,        &RGB32ToRGB565, &RGB32ToRGB565MMX},
    {RGB32, RGB24,  Both, With24,            &RGB32ToRGB24, &RGB32ToRGB24MMX},
    {RGB32, UYVY,   Fast, OnSse(Rgb32To422), &RGB32ToUYVY, &RGB32ToUYVYMMX, &RGB32ToUYVYSSE2},
    {RGB32, UYVY,   High, OnSse(Rgb32To422), &RGB32ToUYVYHQ, &RGB32ToUYVYHQMMX, &RGB32ToUYVYHQSSE2},
    {RGB32, YUY2,   Fast, OnSse(Rgb32To422), &RGB32ToYUY2, &RGB32ToYUY2MMX, &RGB32ToYUY2SSE2},
    {RGB32, YUY2,   High, Rgb32To422,        &RGB32ToYUY2HQ, &RGB32ToYUY2HQMMX, &RGB32ToYUY2HQSSE2},
    {RGB32, YVYU,   Fast, Rgb32To422,        &RGB32ToYVYU, &RGB32ToYVYUMMX, &RGB32ToYVYUSSE2},
    {RGB32, YVYU,   High, Rgb32To422,        &RGB32ToYVYUHQ, &RGB32ToYVYUHQMMX, &RGB32ToYVYUHQSSE2},
    {RGB32, I420,   Fast, Rgb32To420,        &RGB32ToI420, &RGB32ToI420MMX, &RGB32ToI420SSE2},
    {RGB32, I420,   High, Rgb32To420,        &RGB32ToI420HQ, &RGB32ToI420HQMMX, &RGB32ToI420HQSSE2},
    {RGB32, YV12,   Fast, Rgb32To420,        &RGB32ToYV12, &RGB32ToYV12MMX, &RGB32ToYV12SSE2},
    {RGB32, YV12,   High, Rgb32To420,        &RGB32ToYV12HQ, &RGB32ToYV12HQMMX, &RGB32ToYV12HQSSE2},
    {RGB32, NV12,   Fast, Rgb32To420,        &RGB32ToNV12, &RGB32ToNV12MMX, &RGB32ToNV12SSE2},
    {RGB32, NV12,   High, Rgb32To420,        &RGB32ToNV12HQ, &RGB32ToNV12HQMMX, &RGB32ToNV12HQSSE2},

    {UYVY, RGB555, Both, PackedTo16,  &UYVYToRGB555, &UYVYToRGB555MMX},
    {UYVY, RGB565, Both, PackedTo16,  &UYVYToRGB565, &UYVYToRGB565MMX},
    {UYVY, RGB24,  Both, With24,      &UYVYToRGB24, &UYVYToRGB24MMX},
    {UYVY, RGB32,  Both, Yuv422To32,  &UYVYToRGB32, &UYVYToRGB32MMX, &UYVYToRGB32SSE2},
    {UYVY, YUY2,   Both, Yuv422To422, &UYVYToYUY2, &UYVYToYUY2MMX, &UYVYToYUY2SSE2},
    {UYVY, YVYU,   Both, Yuv422To422, &UYVYToYVYU, &UYVYToYVYUMMX, &UYVYToYVYUSSE2},
    {UYVY, YV12,   Both, Yuv422To420, &UYVYToPlanar, &UYVYToPlanarMMX, &UYVYToPlanarSSE2},
    {UYVY, NV12,   Both, Yuv422To420, &UYVYToNV12, &UYVYToNV12MMX, &UYVYToNV12SSE2},

    {YUY2, RGB555, Both, PackedTo16,  &YUY2ToRGB555, &YUY2ToRGB555MMX},
    {YUY2, RGB565, Both, PackedTo16,  &YUY2ToRGB565, &YUY2ToRGB565MMX},
    {YUY2, RGB24,  Both, With24,      &YUY2ToRGB24, &YUY2ToRGB24MMX},
    {YUY2, RGB32,  Both, Yuv422To32,  &YUY2ToRGB32, &YUY2ToRGB32MMX, &YUY2ToRGB32SSE2},
    {YUY2, UYVY,   Both, Yuv422To422, &YUY2ToUYVY, &YUY2ToUYVYMMX, &YUY2ToUYVYSSE2},
    {YUY2, YVYU,   Both, Yuv422To422, &YUY2ToYVYU, &YUY2ToYVYUMMX, &YUY2ToYVYUSSE2},
    {YUY2, YV12,   Both, Yuv422To420, &YUY2ToPlanar, &YUY2ToPlanarMMX, &YUY2ToPlanarSSE2},
    {YUY2, NV12,   Both, Yuv422To420, &YUY2ToNV12, &YUY2ToNV12MMX, &YUY2ToNV12SSE2},

    {YVYU, RGB555, Both, PackedTo16,  &YVYUToRGB555, &YVYUToRGB555MMX},
    {YVYU, RGB565, Both, PackedTo16,  &YVYUToRGB565, &YVYUToRGB565MMX},
    {YVYU, RGB24,  Both, With24,      &YVYUToRGB24, &YVYUToRGB24MMX},
    {YVYU, RGB32,  Both, Yuv422To32,  &YVYUToRGB32, &YVYUToRGB32MMX, &YVYUToRGB32SSE2},
    {YVYU, UYVY,   Both, Yuv422To422, &YVYUToUYVY, &YVYUToUYVYMMX, &YVYUToUYVYSSE2},
    {YVYU, YUY2,   Both, Yuv422To422, &YVYUToYUY2, &YVYUToYUY2MMX, &YVYUToYUY2SSE2},
    {YVYU, YV12,   Both, Yuv422To420, &YVYUToPlanar, &YVYUToPlanarMMX, &YVYUToPlanarSSE2},
    {YVYU, NV12,   Both, Yuv422To420, &YVYUToNV12, &YVYUToNV12MMX, &YVYUToNV12SSE2},

    {YV12, RGB555, Both, Yuv420To16,  &PlanarToRGB555, &PlanarToRGB555MMX},
    {YV12, RGB565, Both, Yuv420To16,  &PlanarToRGB565, &PlanarToRGB565MMX},
    {YV12, RGB24,  Both, With24,      &PlanarToRGB24, &PlanarToRGB24MMX},
    {YV12, RGB32,  Both, Yuv420To32,  &YV12ToRGB32, &YV12ToRGB32MMX, &YV12ToRGB32SSE2},
    {YV12, UYVY,   Both, Yuv420To422, &PlanarToUYVY, &PlanarToUYVYMMX, &PlanarToUYVYSSE2},
    {YV12, YUY2,   Both, Yuv420To422, &PlanarToYUY2, &PlanarToYUY2MMX, &PlanarToYUY2SSE2},
    {YV12, YVYU,   Both, Yuv420To422, &PlanarToYVYU, &PlanarToYVYUMMX, &PlanarToYVYUSSE2},
    {YV12, NV12,   Both, Yuv420To420, &PlanarToNV12, &PlanarToNV12MMX, &PlanarToNV12SSE2},

    {NV12, RGB555, Both, Yuv420To16,         &NV12ToRGB555, &NV12ToRGB555MMX},
    {NV12, RGB565, Both, Yuv420To16,         &NV12ToRGB565, &NV12ToRGB565MMX},
    {NV12, RGB24,  Both, With24,             &NV12ToRGB24, &NV12ToRGB24MMX},
    {NV12, RGB32,  Both, Yuv420To32,         &NV12ToRGB32, &NV12ToRGB32MMX, &NV12ToRGB32SSE2},
    {NV12, UYVY,   Both, Yuv420To422,        &NV12ToUYVY, &NV12ToUYVYMMX, &NV12ToUYVYSSE2},
    {NV12, YUY2,   Both, Yuv420To422,        &NV12ToYUY2, &NV12ToYUY2MMX, &NV12ToYUY2SSE2},
    {NV12, YVYU,   Both, OnSse(Yuv420To422), &NV12ToYVYU, &NV12ToYVYUMMX, &NV12ToYVYUSSE2},
    {NV12, YV12,   Both, Yuv420To420,        &NV12ToPlanar, &NV12ToPlanarMMX, &NV12ToPlanarSSE2},
};

// Where the ways to and from the working format differ from the table above.
constexpr ConversionCell CellsToRGB32[] = {
    {RGB565, RGB32, Fast, Rgb565ToWork, &RGB565ToRGB32, &RGB565ToRGB32MMX, &RGB565ToRGB32SSE2},
    {RGB565, RGB32, High, Rgb565ToWork, &RGB565ToRGB32HQ, &RGB565ToRGB32HQMMX, &RGB565ToRGB32HQSSE2},
    {ARGB32, RGB32, Both, {},           &ARGB32ToRGB32},
    {RGB32,  RGB32, Both, {},           &RGB32ToRGB32Copy},
    {I420,   RGB32, Both, Yuv420To32,   &I420ToRGB32, &I420ToRGB32MMX, &I420ToRGB32SSE2},
    {NV12,   RGB32, Both, Nv12ToWork,   &NV12ToRGB32, &NV12ToRGB32MMX, &NV12ToRGB32SSE2},
};

// ARGB32 must stand before RGB32, because a listed RGB32 covers both and would hide the later
// line. The 4:2:0 targets are absent on purpose of the search: FindCell goes on to the general
// table, where RGB32 to YV12 has its lines.
constexpr ConversionCell CellsFromRGB32[] = {
    {RGB32, RGB555, Both, AnyTo16,          &RGB32ToRGB555, &RGB32ToRGB555MMX},
    {RGB32, RGB565, Both, AnyTo16,          &RGB32ToRGB565, &RGB32ToRGB565MMX},
    {RGB32, RGB24,  Both, WorkTo24,         &RGB32ToRGB24, &RGB32ToRGB24MMX},
    {RGB32, ARGB32, Both, {},               &RGB32ToARGB32},
    {RGB32, RGB32,  Both, {},               &RGB32ToRGB32},
    {RGB32, UYVY,   Fast, OnSse(WorkTo422), &RGB32ToUYVY, &RGB32ToUYVYMMX, &RGB32ToUYVYSSE2},
    {RGB32, UYVY,   High, OnSse(WorkTo422), &RGB32ToUYVYHQ, &RGB32ToUYVYHQMMX, &RGB32ToUYVYHQSSE2},
    {RGB32, YUY2,   Fast, OnSse(WorkTo422), &RGB32ToYUY2, &RGB32ToYUY2MMX, &RGB32ToYUY2SSE2},
    {RGB32, YUY2,   High, WorkTo422,        &RGB32ToYUY2HQ, &RGB32ToYUY2HQMMX, &RGB32ToYUY2HQSSE2},
    {RGB32, YVYU,   Fast, WorkTo422,        &RGB32ToYVYU, &RGB32ToYVYUMMX, &RGB32ToYVYUSSE2},
    {RGB32, YVYU,   High, WorkTo422,        &RGB32ToYVYUHQ, &RGB32ToYVYUHQMMX, &RGB32ToYVYUHQSSE2},
};
// clang-format on

bool Covers(FormatCode listed, FormatCode format) {
    // The relation runs one way: a listed RGB32 covers ARGB32, but a listed ARGB32 does not cover
    // RGB32. Likewise YV12 takes in every planar 4:2:0 code, so a line for I420 has to come before
    // the YV12 line of the same source, or it is never reached.
    return SameFormat(listed, format) || (listed == RGB32 && Is32Bit(format)) ||
           (listed == YV12 && IsPlanar420(format));
}

}  // namespace

const ConversionCell* FindCell(TCSCJobKind job, FormatCode from, FormatCode to, QualityLevel quality) {
    // Whatever is not Fast counts as High.
    const Twin twin = quality == QualityLevel::Fast ? Fast : High;
    const auto search = [&](std::span<const ConversionCell> cells) -> const ConversionCell* {
        // The scan is linear, so a caller with many bands does well to search once and pass the
        // cell on.
        for (const ConversionCell& cell : cells) {
            // ARGB32 to IYUV at Fast stops at the line from RGB32 to I420: the source is covered
            // as a 32-bit format, the target as the same format as I420. The line for High comes
            // later and the YV12 lines later still.
            if (Covers(cell.From, from) && Covers(cell.To, to) &&
                (cell.Serves == Both || cell.Serves == twin))
                return &cell;
        }
        return nullptr;
    };
    // Convert skips the small tables even when one side is RGB32. That is why RGB32 to ARGB32 has
    // a kernel of its own under FromRGB32, but yields null under Convert and becomes a copy.
    const ConversionCell* const exception = job == TCSCJobKind::ToRGB32     ? search(CellsToRGB32)
                                            : job == TCSCJobKind::FromRGB32 ? search(CellsFromRGB32)
                                                                            : nullptr;
    // The small tables hold differences only, so a miss there is normal: UYVY under ToRGB32 gets
    // its line from the general table. Null comes back only when both searches fail, as for any
    // pair with RGB8 as the target.
    return exception ? exception : search(Cells);
}

}  // namespace framclip
