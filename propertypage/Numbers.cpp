/*
 * Converts between numbers and typed text with to_chars and from_chars, which ignore locales; only
 * the decimal separator is swapped, before parsing or after formatting. Text that is not entirely
 * one number in range gives nullopt.
 */
#include "propertypage/Numbers.h"

#include <windows.h>

#include <charconv>

namespace framclip {
namespace {

void ReplaceFirst(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    if (const std::size_t at = text.find(from); at != text.npos)
        text.replace(at, from.size(), to);
}

template <class Number>
std::optional<Number> Parse(std::wstring_view text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == text.npos)
        return std::nullopt;
    // For " 12 " the first and last characters kept are at 1 and 2, so the length is 2 + 1 - 1 =
    // 2.
    text = text.substr(first, text.find_last_not_of(L" \t") + 1 - first);
    // This keeps out "inf" and "nan", and whatever would change on the way to a narrow text.
    if (text.find_first_not_of(L"0123456789+-.eE") != text.npos || text.starts_with(L"+-"))
        return std::nullopt;

    // from_chars does not take a leading plus, so it is skipped. That is why "+-" is refused
    // above: "+-5" would otherwise pass as -5.
    const std::string digits(text.begin() + text.starts_with(L'+'), text.end());
    const char* const end = digits.data() + digits.size();
    Number value;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The whole text must be used up: as an int, "1.5" stops at the point and is refused.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::wstring UserDecimalSeparator() {
    wchar_t separator[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
    // The buffer stays empty if the call fails, and a point is used.
    return *separator ? separator : L".";
}

std::wstring NumText(double value, std::wstring_view separator) {
    char digits[32];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    std::wstring text(digits,
                      std::to_chars(digits, std::end(digits), value, std::chars_format::general, 15).ptr);
    ReplaceFirst(text, L".", separator);
    return text;
}

std::optional<double> ParseDecimal(std::wstring text, std::wstring_view separator) {
    // With a comma as separator, "1,5" becomes "1.5", and a typed "1.5" passes unchanged. A second
    // comma stays and makes Parse refuse the text.
    ReplaceFirst(text, separator, L".");
    return Parse<double>(text);
}

std::optional<int> ParseWhole(std::wstring_view text) {
    return Parse<int>(text);
}

}  // namespace framclip
