// The saved record against fields written by hand.
#include <algorithm>
#include <cstring>
#include <random>
#include <ranges>

#include <gtest/gtest.h>

#include "filter/core/StreamRecord.h"

namespace framclip::test {
namespace {

using Fields = std::vector<std::string>;
using Bytes = std::vector<std::byte>;

// Serves reads from Content and appends writes to it. The read position is separate, so writing
// does not move it.
class MemoryStream final : public ByteStream {
public:
    Transfer Read(std::span<std::byte> bytes) override {
        const std::size_t count = std::min(bytes.size(), Content.size() - FPosition);
        std::copy_n(Content.begin() + FPosition, count, bytes.begin());
        FPosition += count;
        return {count < bytes.size() ? AtTheEnd : 0, count};
    }
    Transfer Write(std::span<const std::byte> bytes) override {
        // Room is the total that the stream holds. A write past it is cut short but still reports
        // success, so the writer has to look at the count.
        const std::size_t count = std::min(bytes.size(), Room - Content.size());
        Content.insert(Content.end(), bytes.begin(), bytes.begin() + count);
        return {0, count};
    }

    Bytes Content;
    std::size_t Room = SIZE_MAX;
    // The result of a read that runs short. Zero imitates a stream that shows its end through the
    // count alone.
    StreamResult AtTheEnd = 0;

private:
    std::size_t FPosition = 0;
};

Bytes Utf16(std::string_view text) {
    Bytes bytes;
    for (char character : text)
        bytes.insert(bytes.end(), {std::byte(character), std::byte(0)});
    return bytes;
}

// Writes each field as four hexadecimal digits for its length in characters, followed by its text.
// A field of ten characters starts with 000A.
Bytes Encode(const Fields& fields) {
    std::string text;
    for (const std::string& field : fields) {
        char length[20];
        std::snprintf(length, sizeof length, "%04zX", field.size());
        text += length + field;
    }
    return Utf16(text);
}

// Empty pieces between two bars are kept, so a field can be an empty string.
Fields Split(std::string_view text) {
    Fields fields;
    for (const auto field : std::views::split(text, '|'))
        fields.emplace_back(field.begin(), field.end());
    return fields;
}

Bytes Saved(const FramclipperStreamRecord& record) {
    MemoryStream stream;
    EXPECT_EQ(SaveToStream(record, stream), 0);
    return stream.Content;
}

StreamResult Load(FramclipperStreamRecord& record, const Bytes& bytes) {
    MemoryStream stream;
    stream.Content = bytes;
    return LoadFromStream(record, stream);
}

const std::string Video = "{73646976-0000-0010-8000-00AA00389B71}";
const std::string Yuy2 = "{32595559-0000-0010-8000-00AA00389B71}";
const std::string VideoInfo = "{05589F80-C356-11CE-BF01-00AA0055595A}";
const std::string VideoInfo2 = "{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}";
const std::string Mpeg1 = "{05589F82-C356-11CE-BF01-00AA0055595A}";
const std::string Mpeg2 = "{E06D80E3-DB46-11CF-B4D1-00805F6CBBEA}";
const std::string Null = "{00000000-0000-0000-0000-000000000000}";

// A type's fields from cbFormat on are `rest`.
std::string Type(const std::string& format, const std::string& rest) {
    return Video + '|' + format + '|' + Yuy2 + "|1|0|576000|" + rest;
}

// The 78 fields in stored order. Decimals are padded to eight characters, though 123456.75 takes
// nine, and -1294967296 is 3000000000 held in a signed 32-bit number.
const Fields Sample =
    Split("1.2.3.4|0|1|0|1|0|720|400|768|-400|" + Type(Null, "0|0") + '|' +
          Type(VideoInfo,
               "88|1|0|0|720|400|0|0|720|400|-1294967296|0|5000000000|"
               "1|40|720|400|1|16|844715353|576000|0|0|0|0") +
          "|5|1|720|540|3|4|712|392|0|1|0|1|0|0|1|1|    1.78|    1.00|    0.00|    2.50|123456.75|    4.00|"
          "2|-7|9|0|1|+1;|-2;+10;");
// Places in it.
constexpr int Quality = 3, PictureWidth = 6, OutputFormatSize = 24, Quantization = 49, Autoload = 57,
              AspectX = 65, RightWeight = 68, VerticalTolerance = 73;

TEST(StreamRecord, EveryFieldHasItsPlace) {
    ASSERT_EQ(Encode({"+1;"}), Utf16("0003+1;"));
    FramclipperStreamRecord record;
    ASSERT_EQ(Load(record, Encode(Sample)), 0);

    const FramclipperSettings& s = record.Settings;
    EXPECT_EQ(std::tuple(s.UseMMX, s.UseSSE2, int(s.Quality), s.NegativeInputHeight, s.NegativeOutputHeight,
                         int(s.Quantization), int(s.Dithering)),
              std::tuple(false, true, 0, true, false, 5, 1));
    EXPECT_EQ(std::tuple(int(s.Crop), s.AspectX, s.AspectY, s.LeftWeight, s.RightWeight, s.TopWeight,
                         s.BottomWeight),
              std::tuple(1, 1.78, 1.0, 0.0, 2.5, 123456.75, 4.0));
    EXPECT_EQ(std::tuple(int(s.Directions), s.HorizontalTolerance, s.VerticalTolerance, s.ExactMatchInput,
                         s.ExactMatchOutput),
              std::tuple(2, -7, 9, false, true));
    EXPECT_EQ(record.Sizes, (SavedSizes{{720, 400}, {768, -400}, {720, 540}, 3, 4, {712, 392}}));
    EXPECT_EQ(record.InputType.Subtype, (Guid{0x32595559, 0, 0x10, {0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}}));
    EXPECT_TRUE(record.InputOrder == u"+1;" && record.OutputOrder == u"-2;+10;");

    // 16 / 9 is 1.777..., which is saved with two decimals as 1.78, so the output still matches
    // the sample.
    record.Settings.AspectX = 16.0 / 9;
    EXPECT_EQ(Saved(record), Encode(Sample));

    // The run of seven switches, one at a time.
    for (int on = 0; on < 7; ++on) {
        Fields fields = Sample;
        for (int index = 0; index < 7; ++index)
            fields[Autoload + index] = index == on ? "1" : "0";
        ASSERT_EQ(Load(record, Encode(fields)), 0);
        // Packs the switches into bits 0 to 6, so two swapped fields show up as the wrong bit.
        EXPECT_EQ(s.Autoload | s.HandleDVD << 1 | s.ForceCompatibility << 2 | s.ControlFFDShow << 3 |
                      s.ControlVobSub << 4 | s.LoadFFDShow << 5 | s.LoadVobSub << 6,
                  1 << on);
    }
}

// The 64-bit field at offset 40 holds 44 * 2^32 + 40 = 188978561064, which reads as the words 40
// and 44.
TEST(StreamRecord, FormatBlocksKeepTheirFixedFieldsOnly) {
    // Each 32-bit word of the block holds its own offset, or 0 if it is not stored.
    const std::string video = "1|0|4|8|12|16|20|24|28|32|36|188978561064|";
    const std::string video2 = video + "48|52|56|60|68|";
    // The leading 1 tells that a bitmap header follows. Two 16-bit fields share a word, so 60 and
    // 0 together read as 60.
    const std::string at48 = "1|48|52|56|60|0|64|68|72|76|80|84",
                      at72 = "1|72|76|80|84|0|88|92|96|100|104|108";
    // Lost lists the offsets that come back as zero. In the 96-byte block the stored fields take
    // 48 + 40 = 88 bytes, which leaves out the words at 88 and 92.
    const struct {
        std::string Fields;
        std::size_t Size;
        std::vector<int> Lost;
    } cases[] = {
        {Type(VideoInfo, "96|" + video + at48), 96, {88, 92}},
        {Type(VideoInfo, "48|" + video + "0"), 48, {}},
        {Type(VideoInfo2, "112|" + video2 + at72), 112, {64}},
        {Type(Mpeg1, "100|" + video + "88|" + at48), 100, {92, 96}},
        {Type(Mpeg2, "136|" + video2 + "112|120|124|128|" + at72), 136, {64, 116, 132}},
        {Type(VideoInfo2, "0|0|0"), 0, {}},
        {Type(Null, "0|0"), 0, {}},
    };
    for (const auto& [fields, size, lost] : cases) {
        SCOPED_TRACE(fields);
        MemoryStream stream, copy;
        // The extra field shows that the reader stops right after the type's last field.
        stream.Content = Encode(Split(fields + "|next"));
        TIStreamWriter reader(stream), writer(copy);
        SavedMediaType type = ReadMediaType(reader);
        EXPECT_TRUE(reader.ReadString() == u"next");
        ASSERT_EQ(type.Format.size(), size);
        for (int offset = 0; offset < std::ssize(type.Format); offset += 4) {
            int word;
            std::memcpy(&word, &type.Format[offset], 4);
            EXPECT_EQ(word, std::ranges::count(lost, offset) ? 0 : offset);
            // Also fills the lost words, so the comparison below proves that they are not written.
            // One byte is enough, as the offsets stay below 256.
            type.Format[offset] = offset;
        }
        WriteMediaType(writer, type);
        EXPECT_EQ(copy.Content, Encode(Split(fields)));
    }
}

// Sizes such as 47 and 87 are one byte short of the 48-byte fixed part, and of that plus a 40-byte
// bitmap header. Others are negative, huge or contradict the rest of the fields.
TEST(StreamRecord, ABlockOfAnImpossibleSizeIsNotKept) {
    const std::string video = "|1|0|0|0|0|0|0|0|0|0|0|0|";
    for (const std::string& fields :
         {Type(VideoInfo, "47" + video), Type(VideoInfo, "87" + video + "1|40"),
          Type(VideoInfo2, "71" + video), Type(Mpeg1, "91" + video), Type(Mpeg2, "131" + video),
          Type(VideoInfo, "2000000000" + video), Type(VideoInfo, "-1" + video), Type(Null, "88|1|1|40"),
          Type(VideoInfo, "88|0|1|40")}) {
        MemoryStream stream;
        stream.Content = Encode(Split(fields));
        TIStreamWriter reader(stream);
        EXPECT_TRUE(ReadMediaType(reader).Format.empty()) << fields;
        EXPECT_EQ(reader.Result(), InvalidField) << fields;
    }
}

TEST(StreamRecord, OddFieldsAreTakenLeftOrRefused) {
    // 260 is read as a byte, 260 - 256 = 4, and 4294967384 is cut to 32 bits, 4294967384 - 2^32 =
    // 88.
    const struct {
        int Place;
        std::string Text;
        // A number that the setting turns down, such as quantization 6, is no error, but text that
        // cannot be read, such as y, is.
        StreamResult Result;
        // What the same field holds once the record is saved, for instance the default 2 in place
        // of quantization 6.
        std::string SavedAgain;
    } cases[] = {
        {Autoload, "2", 0, "0"},
        {Autoload, "y", InvalidField, "1"},
        {Quantization, "260", 0, "4"},
        {Quantization, "6", 0, "2"},
        {Quality, "-1", 0, "1"},
        {VerticalTolerance, "  +12", 0, "12"},
        {VerticalTolerance, "+-1", InvalidField, "5"},
        {VerticalTolerance, "2147483648", InvalidField, "5"},
        {VerticalTolerance, "", InvalidField, "5"},
        {AspectX, "1.5E1", 0, "   15.00"},
        {AspectX, "    0.00", 0, "    4.00"},
        {AspectX, "NAN", 0, "    4.00"},
        {AspectX, "1,5", InvalidField, "    4.00"},
        {RightWeight, "-1", 0, "    1.00"},
        {RightWeight, "x", InvalidField, "    0.00"},
        {OutputFormatSize, "4294967384", 0, "88"},
    };
    for (const auto& [place, text, result, savedAgain] : cases) {
        SCOPED_TRACE(text);
        Fields fields = Sample;
        fields[place] = text;
        FramclipperStreamRecord record;
        EXPECT_EQ(Load(record, Encode(fields)), result);
        fields[place] = savedAgain;
        // Compares up to the changed field only, since the fields after a refused one may not have
        // been loaded.
        fields.resize(place + 1);
        const Bytes start = Encode(fields);
        Bytes saved = Saved(record);
        saved.resize(start.size());
        EXPECT_EQ(saved, start);
    }
}

TEST(StreamRecord, TheLoadedOutputFrameTakesThePicturesSize) {
    // A YUY2 row of 361 pixels takes 722 bytes, padded to 724, times 400 rows. The largest int is
    // no usable width, so the stored 720 and 576000 remain.
    for (const auto& [width, bytes] : {std::pair{"361", 724 * 400}, {"2147483647", 576000}}) {
        Fields fields = Sample;
        fields[PictureWidth] = width;
        FramclipperStreamRecord record;
        ASSERT_EQ(Load(record, Encode(fields)), 0);
        std::array<int, 6> header;
        // The bitmap header starts at byte 48. Its word 1 is the width and word 5 the image size.
        std::memcpy(&header, &record.OutputType.Format[48], sizeof header);
        EXPECT_EQ(std::tuple(header[1], header[5], int(record.OutputType.SampleSize)),
                  std::tuple(bytes == 576000 ? 720 : 361, bytes, bytes));
    }
}

TEST(StreamRecord, AStreamThatEndsEarlyFailsAndKeepsWhatCameBefore) {
    const Bytes whole = Encode(Sample);
    // Once this many bytes are there, the quantization of 5 is loaded, and with fewer the default
    // 2 remains.
    const std::size_t afterQuantization = Encode({Sample.begin(), Sample.begin() + Quantization + 1}).size();
    FramclipperStreamRecord complete;
    Load(complete, whole);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes start(whole.begin(), whole.begin() + size);
        FramclipperStreamRecord record;
        ASSERT_EQ(Load(record, start), InvalidField) << size;
        ASSERT_EQ(int(record.Settings.Quantization), size < afterQuantization ? 2 : 5) << size;
        ASSERT_TRUE(record.OutputOrder.empty());

        MemoryStream full;
        // With room for the same number of bytes, the writer must produce exactly the same
        // beginning.
        full.Room = size;
        ASSERT_EQ(SaveToStream(complete, full), ShortWrite);
        ASSERT_EQ(full.Content, start);
    }

    MemoryStream broken, roomy;
    // An error of the stream itself is handed on, in place of InvalidField.
    broken.AtTheEnd = -5;
    EXPECT_EQ(LoadFromStream(complete, broken), -5);
    // The length has four hexadecimal digits, so 65535 characters is the most a field can state,
    // and 65536 would need 10000.
    complete.InputOrder.assign(65536, u';');
    EXPECT_EQ(SaveToStream(complete, roomy), InvalidField);
}

// Replaces up to three fields with odd values and then up to two raw bytes, which can also break a
// length. Loading may fail, but what is left has to pass each setting's own check and survive
// saving and loading again.
TEST(StreamRecord, NoMutationLeavesARecordThatCannotBeUsed) {
    const Fields odd = Split(
        "0|1|-1|47|88|131|65535|1048576|2147483647|-2147483648|9223372036854775807|1e308|"
        "inf|nan||" +
        VideoInfo + '|' + VideoInfo2 + '|' + Mpeg1 + '|' + Mpeg2 + '|' + Null);
    std::mt19937 random(6);
    int loaded = 0;
    for (int round = 0; round < 5000; ++round) {
        Fields fields = Sample;
        for (int change = random() % 4; change > 0; --change)
            fields[random() % fields.size()] = odd[random() % odd.size()];
        Bytes bytes = Encode(fields);
        for (int change = random() % 3; change > 0; --change)
            bytes[random() % bytes.size()] = std::byte(random());

        FramclipperStreamRecord record, again;
        const StreamResult result = Load(record, bytes);
        ASSERT_TRUE(result == 0 || result == InvalidField) << round;
        loaded += result == 0;
        for (const SettingRow& row : SettingsTable())
            ASSERT_TRUE(row.Accepts(row.Get(record.Settings))) << round << row.Name;
        ASSERT_EQ(Load(again, Saved(record)), 0) << round;
    }
    // Both outcomes must be common, or the mutations would test only one of them.
    EXPECT_TRUE(loaded > 500 && loaded < 4500) << loaded;
}

}  // namespace
}  // namespace framclip::test
