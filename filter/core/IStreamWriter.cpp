/*
 * Turns values into text fields on a byte stream and back. Every typed write ends in WriteString,
 * which sends the length and then the characters; every typed read takes a whole field through
 * ReadString before a parser sees it. Both directions share one result code, so a caller can
 * handle a run of fields and check for failure once at the end. Fields carry no type or name, so
 * they must be read in the order they were written.
 */
#include "filter/core/IStreamWriter.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace framclip {
namespace {

constexpr std::size_t LengthDigits = 4;
constexpr std::size_t FloatWidth = 8;
// Each X is a hexadecimal digit.
constexpr std::string_view GuidForm = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";

// Fills from the right, so short values get leading zeros: 0x1A3 with a count of 4 gives "01A3".
// Bits beyond the count are dropped.
std::u16string HexDigits(std::uint32_t value, std::size_t count) {
    std::u16string digits(count, u'0');
    for (; count > 0; value >>= 4)
        digits[--count] = u"0123456789ABCDEF"[value & 15];
    return digits;
}

// Nothing unless the whole text is the number.
template <class Number>
std::optional<Number> ParseAll(std::string_view text, auto... base) {
    Number value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::optional<std::uint32_t> ParseHex(std::string_view text) {
    return ParseAll<std::uint32_t>(text, 16);
}

template <class Number>
std::optional<Number> ParseDecimal(std::string_view text) {
    // Skips the padding that WriteFloat puts in front. A text of blanks alone becomes empty and
    // fails to parse.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // from_chars accepts a minus but no plus, so a plus is dropped here. "+-5" keeps its plus and
    // is rejected.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return ParseAll<Number>(text);
}

std::optional<Guid> ParseGuid(std::string_view text) {
    const auto fits = [](char given, char form) {
        return form == 'X' ? ParseHex({&given, 1}).has_value() : given == form;
    };
    // Unequal lengths fail too, so the fixed offsets below stay inside the text and every digit is
    // known to parse.
    if (!std::ranges::equal(text, GuidForm, fits))
        return std::nullopt;
    const auto hex = [&](std::size_t at, std::size_t count) { return *ParseHex(text.substr(at, count)); };
    Guid value{hex(1, 8), static_cast<std::uint16_t>(hex(10, 4)), static_cast<std::uint16_t>(hex(15, 4))};
    // Bytes 0 and 1 stand at 20 and 22. The dash at 24 moves the others on by one: byte 2 is at
    // 25, byte 7 at 35.
    for (std::size_t index = 0; index < value.Data4.size(); ++index)
        value.Data4[index] = hex((index < 2 ? 20 : 21) + 2 * index, 2);
    return value;
}

}  // namespace

void TIStreamWriter::Fail(StreamResult result) {
    if (!Failed())
        FResult = result;
}

// ---- Writing

void TIStreamWriter::WriteCharacters(std::u16string_view characters) {
    if (Failed())
        return;
    const auto bytes = std::as_bytes(std::span(characters));
    const auto [result, written] = FStream.Write(bytes);
    // A short count outranks the stream's own code, unlike in ReadCharacters, where a negative
    // result comes first.
    if (written < bytes.size())
        Fail(ShortWrite);
    else if (result < 0)
        Fail(result);
}

void TIStreamWriter::WriteString(std::u16string_view text) {
    // Four digits hold 16 bits of length. Once this has failed, both writes below do nothing, so
    // no truncated length reaches the stream.
    if (text.size() >> 4 * LengthDigits)
        Fail();
    WriteCharacters(HexDigits(text.size(), LengthDigits));
    WriteCharacters(text);
}

void TIStreamWriter::WriteAscii(std::string_view text) {
    WriteString(std::u16string(text.begin(), text.end()));
}

void TIStreamWriter::WriteInt64(std::int64_t value) {
    WriteAscii(std::to_string(value));
}

void TIStreamWriter::WriteFloat(double value) {
    // The longest finite value takes 313 characters: a sign, 309 digits, the point and two
    // decimals. The buffer holds 316.
    char digits[std::numeric_limits<double>::max_exponent10 + FloatWidth];
    std::string text(digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, 2).ptr);
    // Right-aligns to eight characters, so 1.5 gets four blanks before "1.50". Longer texts are
    // left whole, because the min keeps the subtraction from wrapping.
    text.insert(0, FloatWidth - std::min(text.size(), FloatWidth), ' ');
    WriteAscii(text);
}

void TIStreamWriter::WriteGuid(const Guid& value) {
    std::u16string digits = HexDigits(value.Data1, 8) + HexDigits(value.Data2, 4) + HexDigits(value.Data3, 4);
    for (std::uint8_t byte : value.Data4)
        digits += HexDigits(byte, 2);
    std::u16string text;
    for (auto digit = digits.begin(); char form : GuidForm)
        text += form == 'X' ? *digit++ : form;
    WriteString(text);
}

// ---- Reading

std::optional<std::u16string> TIStreamWriter::ReadCharacters(std::size_t count) {
    if (Failed())
        return std::nullopt;
    std::u16string characters(count, u' ');
    const auto bytes = std::as_writable_bytes(std::span(characters));
    const auto [result, read] = FStream.Read(bytes);
    if (result >= 0 && read == bytes.size())
        return characters;
    Fail(result < 0 ? result : InvalidField);
    return std::nullopt;
}

template <class Value>
std::optional<Value> TIStreamWriter::Parsed(const std::optional<std::u16string>& text,
                                            std::optional<Value> (*parse)(std::string_view)) {
    // The read that came back empty has already recorded its failure.
    if (!text)
        return std::nullopt;
    // Narrowing would otherwise turn some other characters into digits: U+0131 would become 0x31,
    // which is "1".
    const bool ascii = std::ranges::all_of(*text, [](char16_t character) { return character < 0x80; });
    const auto value = ascii ? parse(std::string(text->begin(), text->end())) : std::nullopt;
    if (!value)
        Fail();
    return value;
}

std::optional<std::u16string> TIStreamWriter::ReadString() {
    const auto length = Parsed(ReadCharacters(LengthDigits), ParseHex);
    return length ? ReadCharacters(*length) : std::nullopt;
}

std::optional<bool> TIStreamWriter::ReadBool() {
    const auto number = ReadInt64();
    return number ? std::optional(*number == 1) : std::nullopt;
}

// A number outside 32 bits fails here instead of losing its high bits.
std::optional<std::int32_t> TIStreamWriter::ReadInteger() {
    return Parsed(ReadString(), ParseDecimal<std::int32_t>);
}

std::optional<std::int64_t> TIStreamWriter::ReadInt64() {
    return Parsed(ReadString(), ParseDecimal<std::int64_t>);
}

std::optional<double> TIStreamWriter::ReadFloat() {
    const auto text = ReadString();
    // Empty only if the field itself could not be read. The 0 for a malformed number comes with a
    // recorded failure, so later reads are empty.
    return text ? std::optional(Parsed(text, ParseDecimal<double>).value_or(0)) : std::nullopt;
}

std::optional<Guid> TIStreamWriter::ReadGuid() {
    return Parsed(ReadString(), ParseGuid);
}

}  // namespace framclip
