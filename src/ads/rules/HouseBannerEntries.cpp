/*
 * Turns one configuration string into two parallel lists, where the same index in Links and
 * Pictures belongs to the same banner slot.
 */
#include "ads/rules/HouseBannerEntries.h"

namespace Corvella::Tillora {

HouseBannerEntries HouseBannerEntries::Parse(std::string_view text) {
    HouseBannerEntries entries;
    if (text.empty()) {
        return entries;
    }
    // Only the outer braces go: "{a,b},{c,d}" becomes "a,b},{c,d", which leaves the separators
    // between entries whole. A text of braces alone, such as "{}", becomes empty and still yields
    // one empty slot.
    const std::size_t first = text.find_first_not_of("{}");
    if (first == std::string_view::npos) {
        text = {};
    } else {
        text = text.substr(first, text.find_last_not_of("{}") - first + 1);
    }
    std::vector<std::string_view> parts;
    constexpr std::string_view separator = "},{";
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        if (next == std::string_view::npos) {
            parts.push_back(text.substr(at));
            break;
        }
        parts.push_back(text.substr(at, next - at));
        at = next + separator.size();
    }
    // Sized up front so that a part without a comma keeps its place and later slots do not shift.
    // Only the first comma splits, so further commas stay in the picture.
    entries.Links.resize(parts.size());
    entries.Pictures.resize(parts.size());
    for (std::size_t slot = 0; slot < parts.size(); ++slot) {
        const std::size_t comma = parts[slot].find(',');
        if (comma == std::string_view::npos) {
            continue;
        }
        entries.Links[slot] = std::string(parts[slot].substr(0, comma));
        entries.Pictures[slot] = std::string(parts[slot].substr(comma + 1));
    }
    return entries;
}

} // namespace Corvella::Tillora
