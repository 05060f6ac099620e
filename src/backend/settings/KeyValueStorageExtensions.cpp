/*
 * Turns the text values of a store into integers, floats and booleans, and writes integers and
 * booleans back as text. A numeric or boolean TryGet call fetches the text from the storage and
 * hands it to the matching TryParse rule; the Get form calls TryGet and puts in the default when
 * that fails. The out value is reset before the lookup and again before the parse, so a failure of
 * either leaves zero or false in it. Nothing here keeps state between calls.
 */
#include "backend/settings/KeyValueStorageExtensions.h"

#include "backend/settings/IKeyValueStorage.h"
#include "framework/core/AsciiText.h"
#include "framework/globalization/Unicode.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Corvella {

namespace {

// The range '\t' to '\r' is U+0009 to U+000D. A NUL is not white space here, unlike in
// TryParseBool, so a number followed by one is refused.
bool IsNumberWhite(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberWhite(std::string_view text) noexcept {
    while (!text.empty() && IsNumberWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsNumberWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The text without its white space and its leading sign, which goes to `negative`.
std::string_view TrimAndTakeSign(std::string_view text, bool& negative) noexcept {
    // Trimming happens before the sign is taken and not after it, so in "- 5" the space stays in
    // front of the 5 and the callers refuse the text. One sign at most is removed, so "--5" fails
    // as well.
    text = TrimNumberWhite(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

template <typename T> bool TryParseInteger(std::string_view text, T& value) noexcept {
    value = 0;
    bool negative = false;
    text = TrimAndTakeSign(text, negative);
    if (text.empty()) {
        return false;
    }
    // Accumulate as a negative number, which also holds the smallest value.
    T result = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
        const T digit = static_cast<T>(c - '0');
        // Tested before multiplying, since signed overflow is undefined. For 32 bits and digit 8
        // the bound is (-2147483648 + 8) / 10 = -214748364, so a result of -214748364 may still
        // take the 8 and becomes the minimum. For digit 9 the division truncates to -214748363 and
        // the same result is refused.
        if (result < (std::numeric_limits<T>::min() + digit) / 10) {
            return false;
        }
        result = static_cast<T>(result * 10 - digit);
    }
    if (!negative) {
        // The minimum has no positive counterpart: "2147483648" reaches it and is refused, while
        // "-2147483648" skips this branch and is kept.
        if (result == std::numeric_limits<T>::min()) {
            return false;
        }
        result = static_cast<T>(-result);
    }
    value = result;
    return true;
}

// The shape of a float text without white space and sign: digits with one optional point and an optional
// exponent.
bool IsFloatShape(std::string_view text) noexcept {
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass, while "." and an
    // empty text do not.
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        // "1e" and "1e+" end here. TryParseFloat relies on this when it looks at the character
        // after the exponent letter.
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == text.size();
}

} // namespace

bool KeyValueStorageExtensions::TryParseInt(std::string_view text, std::int32_t& value) noexcept {
    return TryParseInteger(text, value);
}

bool KeyValueStorageExtensions::TryParseLong(std::string_view text, std::int64_t& value) noexcept {
    return TryParseInteger(text, value);
}

bool KeyValueStorageExtensions::TryParseFloat(std::string_view text, float& value) noexcept {
    value = 0;
    bool negative = false;
    text = TrimAndTakeSign(text, negative);
    if (AsciiText::EqualsIgnoreCase(text, "Infinity")) {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    // The sign is dropped for NaN, so "-NaN" reads as NaN too.
    if (AsciiText::EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Needed before from_chars, which also accepts words such as "inf" and a minus of its own, and
    // so would let "--5" through.
    if (!IsFloatShape(text)) {
        return false;
    }
    // The shape allows "1." which from_chars reads as 1; a value beyond the float range reads as infinity,
    // one below the smallest as zero.
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny =
            text.find_first_of("eE") != std::string_view::npos && text[text.find_first_of("eE") + 1] == '-';
        parsed = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    // The sign is put back only now because from_chars does not accept a plus; "-0" gives negative
    // zero.
    value = static_cast<float>(negative ? -parsed : parsed);
    return true;
}

bool KeyValueStorageExtensions::TryParseBool(std::string_view text, bool& value) noexcept {
    value = false;
    std::u32string codePoints;
    if (!Globalization::Unicode::TryToCodePoints(text, codePoints)) {
        return false;
    }
    std::size_t start = 0;
    std::size_t end = codePoints.size();
    // NUL counts as blank at both ends, so a padded "True" still reads; one inside the word makes
    // the comparison fail.
    const auto blank = [](char32_t c) { return c == 0 || Globalization::Unicode::IsWhiteSpace(c); };
    while (start < end && blank(codePoints[start])) {
        ++start;
    }
    while (end > start && blank(codePoints[end - 1])) {
        --end;
    }
    const std::size_t length = end - start;
    std::string word;
    for (std::size_t i = start; i < end; ++i) {
        // Both words are ASCII. Without this test the narrowing below could turn another character
        // into a letter, as U+0154 would become 'T' (0x54).
        if (codePoints[i] > 0x7F) {
            return false;
        }
        word.push_back(static_cast<char>(codePoints[i]));
    }
    if (length == 4 && AsciiText::EqualsIgnoreCase(word, "True")) {
        value = true;
        return true;
    }
    // "False" is a successful read as well: value already holds false, and the result only tells
    // whether the text was one of the two words.
    return length == 5 && AsciiText::EqualsIgnoreCase(word, "False");
}

std::string KeyValueStorageExtensions::GetValue(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                                std::string defaultValue) {
    std::string value;
    return storage.TryGetValue(key, value) ? value : defaultValue;
}

bool KeyValueStorageExtensions::TryGetInt(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                          std::int32_t& value) {
    std::string text;
    value = 0;
    // When the lookup fails, && skips the parse, so the reset above is what gives the caller 0.
    return storage.TryGetValue(key, text) && TryParseInt(text, value);
}

std::int32_t KeyValueStorageExtensions::GetInt(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                               std::int32_t defaultValue) {
    std::int32_t value = 0;
    // The default also covers a stored text that does not parse: "12x" with default 7 gives 7. Use
    // TryGetInt where a failure must be noticed.
    return TryGetInt(storage, key, value) ? value : defaultValue;
}

void KeyValueStorageExtensions::SetInt(IKeyValueStorage& storage, std::string_view key, std::int32_t value) {
    // Plain digits with a minus where needed, which TryParseInt reads back for the whole 32-bit
    // range.
    storage.SetValue(key, std::to_string(value));
}

bool KeyValueStorageExtensions::TryGetLong(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                           std::int64_t& value) {
    std::string text;
    value = 0;
    // Reads what is too large for TryGetInt, such as "3000000000".
    return storage.TryGetValue(key, text) && TryParseLong(text, value);
}

bool KeyValueStorageExtensions::TryGetFloat(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                            float& value) {
    std::string text;
    value = 0;
    return storage.TryGetValue(key, text) && TryParseFloat(text, value);
}

float KeyValueStorageExtensions::GetFloat(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                          float defaultValue) {
    float value = 0;
    // A stored "NaN" or "Infinity" is a successful read, so it is returned in place of the
    // default.
    return TryGetFloat(storage, key, value) ? value : defaultValue;
}

bool KeyValueStorageExtensions::TryGetBool(const IReadOnlyKeyValueStorage& storage, std::string_view key, bool& value) {
    std::string text;
    value = false;
    return storage.TryGetValue(key, text) && TryParseBool(text, value);
}

bool KeyValueStorageExtensions::GetBool(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                        bool defaultValue) {
    bool value = false;
    return TryGetBool(storage, key, value) ? value : defaultValue;
}

void KeyValueStorageExtensions::SetBool(IKeyValueStorage& storage, std::string_view key, bool value) {
    // False is stored as text and does not remove the key, so a later GetBool finds it instead of
    // falling back to its default.
    storage.SetValue(key, value ? "True" : "False");
}

} // namespace Corvella
