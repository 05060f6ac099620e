#pragma once

// Small text helpers of the story language.

#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Story {

struct NLUtil {
    // The text without double quotes, spaces and tabs at either end (any mix, any number); none gives the
    // empty text.
    static std::string Strip(std::optional<std::string_view> text);
    // The text without double quotes at either end.
    static std::string_view TrimQuotes(std::string_view text) noexcept;
};

} // namespace Corvella::Story
