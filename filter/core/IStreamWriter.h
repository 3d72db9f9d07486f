// The text fields that a saved record is made of: four hexadecimal digits of length, then that many
// characters, all in UTF-16.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace framclip {

// An HRESULT: a failure is negative.
using StreamResult = std::int32_t;
inline constexpr StreamResult ShortWrite = 0x8007000E;    // E_OUTOFMEMORY
inline constexpr StreamResult InvalidField = 0x80070057;  // E_INVALIDARG

class ByteStream {
public:
    struct Transfer {
        StreamResult Result = 0;
        std::size_t Bytes = 0;
    };

    virtual Transfer Read(std::span<std::byte> bytes) = 0;
    virtual Transfer Write(std::span<const std::byte> bytes) = 0;

protected:
    ~ByteStream() = default;
};

// Laid out as the system's GUID is.
struct Guid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};

    bool operator==(const Guid&) const = default;
};

// Writes and reads fields. The first failure is kept; after it nothing is written and every read is empty.
class TIStreamWriter {
public:
    explicit TIStreamWriter(ByteStream& stream) : FStream(stream) {}

    // A text of more than 65,535 characters fails.
    void WriteString(std::u16string_view text);
    void WriteBool(bool value) { WriteInt64(value); }
    void WriteWord(std::uint16_t value) { WriteInt64(value); }
    void WriteInteger(std::int32_t value) { WriteInt64(value); }
    void WriteInt64(std::int64_t value);
    // With two decimals.
    void WriteFloat(double value);
    void WriteGuid(const Guid& value);

    std::optional<std::u16string> ReadString();
    // Only 1 is true.
    std::optional<bool> ReadBool();
    // These two keep the low bits of a wider number.
    std::optional<std::uint16_t> ReadWord() { return ReadInt64(); }
    std::optional<std::uint32_t> ReadCardinal() { return ReadInt64(); }
    std::optional<std::int32_t> ReadInteger();
    std::optional<std::int64_t> ReadInt64();
    // A text that is no number fails, but still reads as 0.
    std::optional<double> ReadFloat();
    std::optional<Guid> ReadGuid();

    // Also for a field that is well formed but makes no sense.
    void Fail(StreamResult result = InvalidField);
    bool Failed() const { return FResult < 0; }
    StreamResult Result() const { return FResult; }

private:
    void WriteAscii(std::string_view text);
    void WriteCharacters(std::u16string_view characters);
    std::optional<std::u16string> ReadCharacters(std::size_t count);
    template <class Value>
    std::optional<Value> Parsed(const std::optional<std::u16string>& text,
                                std::optional<Value> (*parse)(std::string_view));

    ByteStream& FStream;
    StreamResult FResult = 0;
};

}  // namespace framclip
