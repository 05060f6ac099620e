/*
 * Trims script text at its ends only, leaving inner quotes and blanks alone.
 */
#include "story/NLUtil.h"

namespace Corvella::Story {

std::string NLUtil::Strip(std::optional<std::string_view> text) {
    if (!text) {
        return {};
    }
    constexpr std::string_view stripped = "\" \t";
    const auto first = text->find_first_not_of(stripped);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text->find_last_not_of(stripped);
    return std::string(text->substr(first, last - first + 1));
}

// Blanks stop the trimming, so a quoted " a " keeps its spaces. The result points into the
// caller's text, which must outlive it.
std::string_view NLUtil::TrimQuotes(std::string_view text) noexcept {
    const auto first = text.find_first_not_of('"');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

} // namespace Corvella::Story
