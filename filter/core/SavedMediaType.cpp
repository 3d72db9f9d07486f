/*
 * Turns a media type into a run of stream values and back, and can give its bitmap header a new
 * frame size. Tables of offsets and kinds drive both directions, so that they walk a block in the
 * same order. The format GUID picks the layout; it and the block's length travel ahead of the
 * block, because the reader needs both to allocate and fill it. The bitmap header comes last under
 * its own flag, and one size test decides in writing, reading and resizing whether there is one.
 */
#include "filter/core/SavedMediaType.h"

#include <algorithm>
#include <limits>

#include "engine/kernels/simd/Plain.h"

namespace framclip {
namespace {

// Far more than any real type has, and little enough to allocate on a file's word.
constexpr std::uint32_t LargestFormatBlock = 1 << 20;

// Int and Card are both 32 bits wide and are written alike; only the call that reads them back
// differs.
enum class Kind { Word, Int, Card, Int64 };
using enum Kind;

struct Field {
    std::size_t Offset;
    Kind Is;
};
using Fields = std::span<const Field>;

// VIDEOINFOHEADER2. The older header has only the two rectangles, the two rates and the frame time.
constexpr Field VideoInfo2[] = {
    {0, Int},   {4, Int},   {8, Int},    {12, Int},  {16, Int},  {20, Int},  {24, Int},  {28, Int},
    {32, Card}, {36, Card}, {40, Int64}, {48, Card}, {52, Card}, {56, Card}, {60, Card}, {68, Card},
};
constexpr Fields VideoInfo = Fields(VideoInfo2).first(11);
constexpr Field Mpeg1[] = {{88, Card}};
constexpr Field Mpeg2[] = {{112, Card}, {120, Card}, {124, Card}, {128, Card}};

// BITMAPINFOHEADER, from its own start.
constexpr std::size_t WidthAt = 4, HeightAt = 8, BitCountAt = 14, SizeImageAt = 20, HeaderSize = 40;
constexpr Field BitmapHeader[] = {
    {0, Card},           {WidthAt, Int}, {HeightAt, Int}, {12, Word}, {BitCountAt, Word}, {16, Card},
    {SizeImageAt, Card}, {24, Int},      {28, Int},       {32, Card}, {36, Card},
};

// FieldsEnd is one past the last field of either list, and HeaderAt is where the bitmap header
// starts. With an Mpeg list the header lies between the two, as at 48 to 88 in the third layout;
// without one it begins at FieldsEnd and is not covered by it.
struct BlockLayout {
    Guid FormatType;
    Fields Video;
    Fields Mpeg;
    std::size_t FieldsEnd;
    std::size_t HeaderAt;
};

constexpr BlockLayout Layouts[] = {
    {{0x05589F80, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}}, VideoInfo, {}, 48, 48},
    {{0xF72A76A0, 0xEB0A, 0x11D0, {0xAC, 0xE4, 0x00, 0x00, 0xC0, 0xCC, 0x16, 0xBA}}, VideoInfo2, {}, 72, 72},
    {{0x05589F82, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}},
     VideoInfo,
     Mpeg1,
     92,
     48},
    {{0xE06D80E3, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}},
     VideoInfo2,
     Mpeg2,
     132,
     72},
};

const BlockLayout* LayoutOf(const SavedMediaType& type) {
    const auto found = std::ranges::find(Layouts, type.FormatType, &BlockLayout::FormatType);
    return found != std::end(Layouts) ? found : nullptr;
}

// Nothing unless the block holds all its fields and a whole bitmap header.
std::optional<std::size_t> HeaderOffset(const SavedMediaType& type) {
    const BlockLayout* layout = LayoutOf(type);
    // The later end counts: 48 and 48 ask for 88 bytes, 92 and 48 for 92.
    if (!layout || type.Format.size() < std::max(layout->FieldsEnd, layout->HeaderAt + HeaderSize))
        return std::nullopt;
    return layout->HeaderAt;
}

template <class Number>
void Store(std::uint8_t* at, std::optional<Number> value) {
    if (value)
        StoreAs(at, *value);
}

// The offsets count from `start`, which is the block for its own fields and the bitmap header for
// that table. The caller has to make sure that they all fit.
void WriteFields(TIStreamWriter& writer, Fields fields, const std::uint8_t* start) {
    for (const auto [offset, kind] : fields) {
        switch (kind) {
        case Word: writer.WriteWord(LoadAs<std::uint16_t>(start + offset)); break;
        case Int:
        case Card: writer.WriteInteger(LoadAs<std::int32_t>(start + offset)); break;
        case Int64: writer.WriteInt64(LoadAs<std::int64_t>(start + offset)); break;
        }
    }
}

void ReadFields(TIStreamWriter& reader, Fields fields, std::uint8_t* start) {
    for (const auto [offset, kind] : fields) {
        switch (kind) {
        case Word: Store(start + offset, reader.ReadWord()); break;
        case Int: Store(start + offset, reader.ReadInteger()); break;
        case Card: Store(start + offset, reader.ReadCardinal()); break;
        case Int64: Store(start + offset, reader.ReadInt64()); break;
        }
    }
}

// Two flags say whether the block's own fields and its bitmap header follow. A format that is not one of
// the four is written with a single flag, which is false.
void WriteFormat(TIStreamWriter& writer, const SavedMediaType& type) {
    if (const BlockLayout* layout = LayoutOf(type)) {
        // A 60-byte block in the first layout sends true and its fields, then false, since the
        // header would need 88 bytes.
        const bool hasBlock = type.Format.size() >= layout->FieldsEnd;
        writer.WriteBool(hasBlock);
        if (hasBlock) {
            WriteFields(writer, layout->Video, type.Format.data());
            WriteFields(writer, layout->Mpeg, type.Format.data());
        }
    }
    const auto header = HeaderOffset(type);
    writer.WriteBool(header.has_value());
    if (header)
        WriteFields(writer, BitmapHeader, &type.Format[*header]);
}

// Needs the format GUID in place, as it picks the layout, and an empty Format, so that the resize
// fills with zeros whatever is not read.
void ReadFormat(TIStreamWriter& reader, SavedMediaType& type, std::uint32_t size) {
    const BlockLayout* layout = LayoutOf(type);
    if (reader.ReadBool().value_or(false)) {
        // Checked before the resize: the length comes from the stream, and ReadFields writes up to
        // FieldsEnd without looking at the size.
        if (size > LargestFormatBlock || (layout && size < layout->FieldsEnd))
            return reader.Fail();
        type.Format.resize(size);
        if (layout) {
            ReadFields(reader, layout->Video, type.Format.data());
            ReadFields(reader, layout->Mpeg, type.Format.data());
        }
    } else if (!layout) {
        // Such a type was written with one flag, so another read here would take what belongs to
        // the next field.
        return;
    }

    if (!reader.ReadBool().value_or(false))
        return;
    if (const auto header = HeaderOffset(type))
        return ReadFields(reader, BitmapHeader, &type.Format[*header]);
    // A header was announced for a block that cannot hold it, for instance one whose first flag
    // was false and which is therefore empty.
    type.Format.clear();
    reader.Fail();
}

}  // namespace

void WriteMediaType(TIStreamWriter& writer, const SavedMediaType& type) {
    writer.WriteGuid(type.MajorType);
    writer.WriteGuid(type.FormatType);
    writer.WriteGuid(type.Subtype);
    writer.WriteBool(type.FixedSizeSamples);
    writer.WriteBool(type.TemporalCompression);
    writer.WriteInteger(type.SampleSize);
    writer.WriteInteger(type.Format.size());
    WriteFormat(writer, type);
}

SavedMediaType ReadMediaType(TIStreamWriter& reader) {
    SavedMediaType type;
    type.MajorType = reader.ReadGuid().value_or(Guid{});
    type.FormatType = reader.ReadGuid().value_or(Guid{});
    type.Subtype = reader.ReadGuid().value_or(Guid{});
    type.FixedSizeSamples = reader.ReadBool().value_or(false);
    type.TemporalCompression = reader.ReadBool().value_or(false);
    type.SampleSize = reader.ReadCardinal().value_or(0);
    ReadFormat(reader, type, reader.ReadCardinal().value_or(0));
    return type;
}

void SetFrameSize(SavedMediaType& type, Size size) {
    const auto offset = HeaderOffset(type);
    if (!offset || !IsWorkableSize(size.Width, std::abs(std::int64_t{size.Height})))
        return;
    std::uint8_t* const header = &type.Format[*offset];
    const std::int64_t bytes =
        DIBImageSize(size.Width, size.Height, LoadAs<std::uint16_t>(header + BitCountAt));
    // Every refusal comes before the first Store, so a size that is turned down leaves the type
    // untouched.
    if (bytes > std::numeric_limits<std::int32_t>::max())
        return;
    type.SampleSize = bytes;
    Store<std::int32_t>(header + WidthAt, size.Width);
    Store<std::int32_t>(header + HeightAt, size.Height);
    Store<std::uint32_t>(header + SizeImageAt, type.SampleSize);
}

}  // namespace framclip
