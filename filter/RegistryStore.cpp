/*
 * Keeps the settings in the registry: one value for each row of the settings table, two format
 * orders and a signature. Loading first checks the signature against the stored preferences and
 * returns the defaults if they disagree; then it overlays the defaults row by row. Saving writes
 * the rows, the orders and the signature through a key that remembers its first failure. Each
 * row's storage kind selects the registry type in both directions, so reading and writing have to
 * agree on it.
 */
#include "filter/RegistryStore.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/os/Win32Handles.h"

namespace framclip {
namespace {

constexpr char SettingsKey[] = "Software\\Qoz Framclip";
constexpr char InputOrderName[] = "Preferred Input Order";
constexpr char OutputOrderName[] = "Preferred Output Order";
constexpr char SignatureName[] = "Signature";

// A key under HKEY_CURRENT_USER, with texts in the ANSI code page. One that could not be opened has no
// values, and after a failure nothing more is written.
class RegistryKey {
public:
    static RegistryKey Open(const char* path) {
        // Starts as null, so that after a failed open Read finds no key to query and each value
        // counts as missing.
        HKEY key = nullptr;
        const LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key);
        return {key, status};
    }

    static RegistryKey Create(const char* path) {
        HKEY key = nullptr;
        // Asks for the right to set values only, so a key from here serves for writing and one
        // from Open for reading.
        const LSTATUS status =
            RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        return {key, status};
    }

    std::optional<std::int32_t> Integer(const char* name) const {
        return Fixed<std::int32_t>(name, REG_DWORD);
    }
    std::optional<double> Double(const char* name) const { return Fixed<double>(name, REG_BINARY); }

    std::optional<std::string> Text(const char* name) const {
        DWORD size = 0;
        // The first call has no buffer and only learns the size, the second fetches the text. If
        // the value has grown in between, the second fails and the text counts as missing.
        if (!Read(name, REG_SZ, nullptr, size))
            return std::nullopt;
        std::string text(size, '\0');
        if (!Read(name, REG_SZ, text.data(), size))
            return std::nullopt;
        // The size includes the stored terminator, so "AB" arrives as three characters. Going
        // through c_str cuts the text at its first zero, and also works for data stored without
        // one.
        return text.c_str();
    }

    void Write(const char* name, std::int32_t value) { Write(name, REG_DWORD, &value, sizeof value); }
    void Write(const char* name, double value) { Write(name, REG_BINARY, &value, sizeof value); }
    void Write(const char* name, const std::string& text) {
        Write(name, REG_SZ, text.c_str(), text.size() + 1);
    }

    HRESULT Result() const { return HRESULT_FROM_WIN32(FStatus); }

private:
    RegistryKey(HKEY key, LSTATUS status) : FKey(key), FStatus(status) {}

    // On entry size is the room in data, on return the size of the value. A value of another type
    // than the wanted one counts as missing.
    bool Read(const char* name, DWORD wantedType, void* data, DWORD& size) const {
        DWORD type = REG_NONE;
        return FKey &&
               RegQueryValueExA(FKey.get(), name, nullptr, &type, static_cast<BYTE*>(data), &size) ==
                   ERROR_SUCCESS &&
               type == wantedType;
    }

    template <class Value>
    std::optional<Value> Fixed(const char* name, DWORD type) const {
        Value value;
        DWORD size = sizeof value;
        // A shorter value would fill only part of the variable, so the size has to match exactly:
        // 4 bytes for an integer, 8 for a double.
        return Read(name, type, &value, size) && size == sizeof value ? std::optional(value) : std::nullopt;
    }

    void Write(const char* name, DWORD type, const void* data, std::size_t size) {
        // The status begins as the outcome of Create, so a key that could not be made is never
        // written to, and Result still tells why.
        if (FStatus == ERROR_SUCCESS)
            FStatus = RegSetValueExA(FKey.get(), name, 0, type, static_cast<const BYTE*>(data), size);
    }

    OwnedHandle<HKEY, RegCloseKey> FKey;
    LSTATUS FStatus;
};

// ---- Decimal numbers as the user writes them

std::string DecimalSeparator() {
    // The point stands in case the locale query gives nothing.
    char separator[8] = ".";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
    return separator;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (const std::size_t at = text.find(from); at != text.npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string FormatDecimal(double value) {
    char text[32];
    // Fifteen significant digits are what a double keeps of any decimal text, so 1.85 is written
    // as 1.85 without a tail of rounding digits, or as 1,85 where the separator is a comma.
    char* const end = std::to_chars(text, std::end(text), value, std::chars_format::general, 15).ptr;
    return Replaced({text, end}, ".", DecimalSeparator());
}

// Reads the text with the separator of the present locale. "1,85" gives 1.85 where that is a
// comma; where it is a point, parsing stops at the comma and the result is the fallback, 1.2.
double ParseDecimal(const std::string& stored) {
    constexpr double NoNumber = 1.2;
    std::string text = Replaced(stored, DecimalSeparator(), ".");
    // from_chars accepts neither leading spaces nor a plus sign, so they go first.
    text.erase(0, text.find_first_not_of(" +"));
    // For a text of nothing but spaces the search finds nothing, and adding 1 wraps to 0: the text
    // stays empty and parses as no number.
    text.erase(text.find_last_not_of(' ') + 1);
    double value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to reach the terminator, so a number with anything behind it is refused. After
    // an error value is not read, as it was never set.
    return error == std::errc() && *end == '\0' ? value : NoNumber;
}

// ---- The signature: the four format preferences in hexadecimal, between two random numbers

constexpr std::size_t RandomDigits = 8;

std::string Hex(std::uint32_t value, int digits) {
    char text[9];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Eight digits for the preference, then two for each character of the order: 2 with "AB" gives
// 000000024142.
std::string SignedPreference(std::int32_t preferred, const FormatOrderList& order) {
    std::string digits = Hex(preferred, 8);
    // Unsigned, because a negative character would widen to eight digits instead of two.
    for (unsigned char character : order)
        digits += Hex(character, 2);
    return digits;
}

std::string BuildPreferredSignature(const FramclipperSettings& settings) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::minstd_rand random(now.LowPart);
    // The generator stays below 2 to the 31st, so each random number fills exactly the eight
    // digits that the check cuts off.
    return Hex(random(), RandomDigits) +
           SignedPreference(static_cast<int>(settings.PreferredInput), settings.InputOrder) +
           SignedPreference(static_cast<int>(settings.PreferredOutput), settings.OutputOrder) +
           Hex(random(), RandomDigits);
}

bool PreferredSignatureValid(const RegistryKey& key) {
    const auto input = key.Integer(RowOf<&FramclipperSettings::PreferredInput>().Name);
    const auto output = key.Integer(RowOf<&FramclipperSettings::PreferredOutput>().Name);
    const auto inputOrder = key.Text(InputOrderName);
    const auto outputOrder = key.Text(OutputOrderName);
    const auto signature = key.Text(SignatureName);
    // The length is tested before the cut below, where a shorter signature would make the
    // subtraction wrap around.
    if (!input || !output || !inputOrder || !outputOrder || !signature ||
        signature->size() < 2 * RandomDigits)
        return false;
    // Compares with the orders as stored, before they are normalized, since saving signs them just
    // as it writes them.
    return signature->substr(RandomDigits, signature->size() - 2 * RandomDigits) ==
           SignedPreference(*input, *inputOrder) + SignedPreference(*output, *outputOrder);
}

// ---- The settings

std::optional<double> ReadSetting(const RegistryKey& key, const SettingRow& row) {
    switch (row.Kind) {
    case StoredAs::Double: return key.Double(row.Name);
    case StoredAs::DecimalText: {
        const auto text = key.Text(row.Name);
        return text ? std::optional(ParseDecimal(*text)) : std::nullopt;
    }
    // Every 32-bit integer fits a double exactly, so the detour through double loses nothing.
    default: return key.Integer(row.Name);
    }
}

void WriteSetting(RegistryKey& key, const SettingRow& row, double value) {
    switch (row.Kind) {
    case StoredAs::Double: return key.Write(row.Name, value);
    case StoredAs::DecimalText: return key.Write(row.Name, FormatDecimal(value));
    default: return key.Write(row.Name, static_cast<std::int32_t>(value));
    }
}

SubtitleDefaults LoadSubtitleDefaults() {
    const auto ffdshow = RegistryKey::Open("Software\\GNU\\ffdshow\\default");
    const auto vobSub = RegistryKey::Open("Software\\Gabest\\vsfilter\\Text");
    const SubtitleDefaults usual;
    // Each number falls back on its own, so a key that is absent or incomplete costs only the
    // values it lacks.
    return {
        .SubPosX = ffdshow.Integer("subPosX").value_or(usual.SubPosX),
        .SubPosY = ffdshow.Integer("subPosY").value_or(usual.SubPosY),
        .FontSizeA = ffdshow.Integer("fontSizeA").value_or(usual.FontSizeA),
        .XPerc = vobSub.Integer("XPerc").value_or(usual.XPerc),
        .YPerc = vobSub.Integer("YPerc").value_or(usual.YPerc),
    };
}

}  // namespace

FramclipperSettings LoadRegistrySettings() {
    FramclipperSettings settings;
    const auto key = RegistryKey::Open(SettingsKey);
    if (!PreferredSignatureValid(key))
        return settings;

    for (const SettingRow& row : SettingsTable()) {
        if (const auto value = ReadSetting(key, row))
            row.Load(settings, *value);
    }
    settings.InputOrder = NormalizeFormatOrder(key.Text(InputOrderName).value_or(DefaultFormatOrder));
    settings.OutputOrder = NormalizeFormatOrder(key.Text(OutputOrderName).value_or(DefaultFormatOrder));
    settings.Subtitles = LoadSubtitleDefaults();
    return settings;
}

HRESULT SaveRegistrySettings(const FramclipperSettings& settings) {
    auto key = RegistryKey::Create(SettingsKey);
    for (const SettingRow& row : SettingsTable())
        WriteSetting(key, row, row.Get(settings));
    key.Write(InputOrderName, settings.InputOrder);
    key.Write(OutputOrderName, settings.OutputOrder);
    // Written last. If an earlier write fails, the old signature stays, and the next load accepts
    // the stored values only if the four preferences still match it.
    key.Write(SignatureName, BuildPreferredSignature(settings));
    return key.Result();
}

}  // namespace framclip
