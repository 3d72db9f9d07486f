// The texts that the page writes and reads.
#include <windows.h>

#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "platform/dshow/MediaType.h"
#include "propertypage/MediaTypeText.h"
#include "propertypage/Numbers.h"

namespace framclip {
namespace {

// Checks the texts from both sides: numbers are written and parsed back, and media types are
// turned into lines whose wording or number is compared. Numbered fills a format block with the
// indices of its words, so a printed value tells which offset it was read from.
TEST(Numbers, WhatIsShownCanBeReadBackWithEitherSeparator) {
    EXPECT_EQ(NumText(2.35, L","), L"2,35");
    // Fifteen significant digits are kept, so 4/3 would not come back as the same double.
    EXPECT_EQ(NumText(4.0 / 3, L"."), L"1.33333333333333");
    for (const double value : {16.0, 2.35, 1.5e-7, 1e20})
        EXPECT_EQ(ParseDecimal(NumText(value, L","), L","), value);
    // The point is accepted even where the separator is a comma, as are outer spaces, a plus sign
    // and a capital E.
    EXPECT_EQ(ParseDecimal(L" +2.5E1 ", L","), 25.0);

    // The comma, unlike the point, counts only when it is the separator asked for. 1e999 is beyond
    // the range of a double.
    for (const wchar_t* text :
         {L"", L" ", L"2,5", L"1.2.3", L"1 2", L"+-1", L"1e", L"1e999", L"nan", L"\u0131"})
        EXPECT_FALSE(ParseDecimal(text, L".")) << text;
    EXPECT_EQ(ParseWhole(L" -7"), -7);
    // The first two are whole in value but not in notation; the last is one more than a 32-bit int
    // can hold.
    for (const wchar_t* text : {L"1.0", L"1e2", L"2147483648"})
        EXPECT_FALSE(ParseWhole(text)) << text;
}

// Each 32-bit word of the block holds its own index.
MediaType Numbered(REFGUID formatType, std::size_t size) {
    MediaType type;
    type.formattype = formatType;
    auto* const words = reinterpret_cast<int*>(type.AllocateFormat(size).data());
    // The division drops a remainder: 132 bytes get the words 0 to 32, while 131 get 0 to 31 and
    // their last three bytes stay as allocated.
    std::iota(words, words + size / 4, 0);
    return type;
}

TEST(MediaTypeText, ShowsEveryFieldOfAnMpeg2Type) {
    MediaType type = Numbered(FORMAT_MPEG2Video, 132);
    type.majortype = MEDIATYPE_Audio;
    type.subtype = MEDIASUBTYPE_IYUV;
    type.subtype.Data1 = 0x30323449;
    // Neither 0 nor 1, to show that another nonzero value also reads as True.
    type.bTemporalCompression = 2;
    // Too large for a signed 32-bit number, which would print as -294967296.
    type.lSampleSize = 4000000000;
    // Replaces the index 20, so that a negative height is covered.
    GetBitmapInfoHeader(type)->biHeight = -576;

    std::wstring expected;
    const auto add = [&](const std::wstring& path, std::initializer_list<const wchar_t*> lines) {
        for (const wchar_t* line : lines)
            expected += L"AMMediaType." + path + line + L"\r\n";
    };
    add(L"", {L"majortype={73647561-0000-0010-8000-00AA00389B71}", L"formattype=FORMAT_MPEG2Video",
              L"subtype=MEDIASUBTYPE_I420", L"bFixedSizeSamples=False", L"bTemporalCompression=True",
              L"lSampleSize=4000000000", L"cbFormat=132"});
    // AvgTimePerFrame spans words 10 and 11: 11 × 2^32 + 10 = 47244640266. The last two names are
    // members of one union, hence 16 twice.
    add(L"MPEG2VideoInfo.hdr.", {L"rcSource=(0,1,2,3)", L"rcTarget=(4,5,6,7)", L"dwBitRate=8",
                                 L"dwBitErrorRate=9", L"AvgTimePerFrame=47244640266", L"dwInterlaceFlags=12",
                                 L"dwCopyProtectFlags=13", L"dwPictAspectRatioX=14", L"dwPictAspectRatioY=15",
                                 L"ControlFlags.dwControlFlags=16", L"ControlFlags.dwReserved1=16"});
    add(L"MPEG2VideoInfo.",
        {L"dwStartTimeCode=28", L"cbSequenceHeader=29", L"dwProfile=30", L"dwLevel=31", L"dwFlags=32"});
    // biPlanes and biBitCount are the 16-bit halves of word 21, the low one first, which gives 21
    // and 0.
    add(L"BitmapInfoHeader.", {L"biSize=18", L"biWidth=19", L"biHeight=-576", L"biPlanes=21", L"biBitCount=0",
                               L"biCompression=22", L"biSizeImage=23", L"biXPelsPerMeter=24",
                               L"biYPelsPerMeter=25", L"biClrUsed=26", L"biClrImportant=27"});
    EXPECT_EQ(MediaTypeToText(type), expected);
}

TEST(MediaTypeText, AShortOrMissingBlockGivesOnlyTheCommonLines) {
    const auto lines = [](const MediaType& type) { return std::ranges::count(MediaTypeToText(type), L'\n'); };
    // Format, size of its full block, and lines expected, 7 of them common to all. For MPEG2 that
    // is 7 + 11 + 5 + 11 = 34, as in the test above.
    const std::tuple<GUID, int, int> blocks[] = {{FORMAT_VideoInfo, 88, 23},
                                                 {FORMAT_VideoInfo2, 112, 30},
                                                 {FORMAT_MPEGVideo, 96, 25},
                                                 {FORMAT_MPEG2Video, 132, 34},
                                                 {FORMAT_WaveFormatEx, 200, 7}};
    for (const auto& [formatType, size, count] : blocks) {
        SCOPED_TRACE(size);
        EXPECT_EQ(lines(Numbered(formatType, size)), count);
        // One byte too few drops all the lines of the block, not just those of the last field.
        EXPECT_EQ(lines(Numbered(formatType, size - 1)), 7);
        MediaType missing;
        missing.formattype = formatType;
        // Announces a full block that was never allocated.
        missing.cbFormat = size;
        EXPECT_EQ(lines(missing), 7);
    }
}

}  // namespace
}  // namespace framclip
