/*
 * Turns the user's text into a list of formats, best first. An entry's index in the split text is
 * the place its format takes, so separators have to be normalized before the split.
 */
#include "filter/core/FormatOrder.h"

#include <algorithm>

namespace framclip {
namespace {

std::vector<std::string_view> EntriesOf(std::string_view order) {
    std::vector<std::string_view> entries;
    while (!order.empty()) {
        entries.push_back(order.substr(0, order.find_first_of(";\r\n")));
        order.remove_prefix(std::min(entries.back().size() + 1, order.size()));
    }
    return entries;
}

}  // namespace

FormatOrderList NormalizeFormatOrder(std::string_view text) {
    FormatOrderList order(text);
    // Left as two separators, CR LF would yield an empty entry and push later ones back a place.
    for (std::size_t at; (at = order.find("\r\n")) != order.npos;)
        order.replace(at, 2, ";");
    return order;
}

std::vector<FormatCode> ApplyFormatOrder(std::string_view order) {
    const auto entries = EntriesOf(order);
    std::vector<FormatCode> formats(AllFormats.begin(), AllFormats.end());
    for (FormatCode format : AllFormats) {
        for (std::string_view sign : {"", "+", "-"}) {
            const std::string entry = std::string(sign) + std::to_string(static_cast<int>(format));
            const auto found = std::ranges::find(entries, entry);
            const auto place = found - entries.begin();
            if (found == entries.end() || place >= std::ssize(formats))
                continue;
            // Swapping keeps the displaced format listed. With "-7;+8", 7 takes place 0 and is
            // blanked, 8 takes place 1.
            std::swap(formats[place], *std::ranges::find(formats, format));
            if (sign == "-")
                formats[place] = FormatCode::None;
        }
    }
    // Erasing earlier would shift places still to be filled.
    std::erase(formats, FormatCode::None);
    return formats;
}

}  // namespace framclip
