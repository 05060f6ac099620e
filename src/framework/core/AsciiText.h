#pragma once

// Letter case of ASCII text, as protocol words (methods, header names, schemes), configuration values, file
// extensions and typed commands compare and fold it. Only 'A'..'Z' and 'a'..'z' change case, mapped
// explicitly, so the result is the same whatever C or C++ locale is set; every other byte, each byte of a UTF-8
// sequence included, stays as it is. Text in a player's language is folded by its culture instead. White space
// here is the ASCII one: blank, tab, line feed, vertical tab, form feed, carriage return.

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvella {

struct AsciiText {
    static constexpr char ToLower(char c) noexcept {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    static constexpr char ToUpper(char c) noexcept {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }

    // Whether both texts have the same bytes once their ASCII letters are lower case.
    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (ToLower(a[i]) != ToLower(b[i])) {
                return false;
            }
        }
        return true;
    }

    static constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) noexcept {
        return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
    }

    static void ToLowerInPlace(std::string& text) noexcept {
        for (char& c : text) {
            c = ToLower(c);
        }
    }

    static std::string ToLower(std::string_view text) {
        std::string lower(text);
        ToLowerInPlace(lower);
        return lower;
    }

    static constexpr bool IsWhiteSpace(char c) noexcept {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    // The text without the white space at its ends.
    static constexpr std::string_view Trim(std::string_view text) noexcept {
        while (!text.empty() && IsWhiteSpace(text.front())) {
            text.remove_prefix(1);
        }
        while (!text.empty() && IsWhiteSpace(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }

    static std::string ToUpper(std::string_view text) {
        std::string upper(text);
        for (char& c : upper) {
            c = ToUpper(c);
        }
        return upper;
    }
};

} // namespace Corvella
