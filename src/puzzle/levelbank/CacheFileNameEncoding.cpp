/*
 * Escapes arbitrary bytes into file name parts and reads them back strictly. Encoding and decoding
 * both ask IsKept which bytes stand for themselves, and this shared rule makes them exact
 * inverses; changing it also changes which existing file names can be read. The two name checks at
 * the end escape nothing and only accept or refuse.
 */
#include "puzzle/levelbank/CacheFileNameEncoding.h"

#include <algorithm>

namespace Corvella::LevelBank::FileCache {

namespace {

// Upper case to match HexValue, which refuses "a" to "f".
constexpr char HexDigits[] = "0123456789ABCDEF";

// Explicit ranges do not depend on the locale, and bytes above 0x7F fall outside them whether char
// is signed or not.
bool IsAsciiLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Whether the byte is written as it is at this position of a part.
bool IsKept(char c, bool atStart, bool keepUnderscores) noexcept {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-') {
        return true;
    }
    if (c == '.') {
        return !atStart;
    }
    return c == '_' && keepUnderscores;
}

int HexValue(char c) noexcept {
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string CacheFileNameEncoding::EncodePart(std::string_view value, bool keepUnderscores) {
    std::string part;
    part.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Unless underscores are kept, "a_b" becomes "a%5Fb"; ".." becomes "%2E.", since only its
        // first dot is at the start.
        if (IsKept(c, i == 0, keepUnderscores)) {
            part += c;
        } else {
            // Where char is signed, a byte such as 0xC3 is negative and could not serve as an
            // index; unsigned it gives 12 and 3, so "%C3".
            const auto byte = static_cast<unsigned char>(c);
            part += '%';
            part += HexDigits[byte >> 4];
            part += HexDigits[byte & 0x0F];
        }
    }
    return part;
}

// The output is assigned only on success; on false it keeps what it held.
bool CacheFileNameEncoding::TryDecodePart(std::string_view part, std::string& value, bool keepUnderscores) {
    std::string decoded;
    decoded.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c != '%') {
            if (!IsKept(c, i == 0, keepUnderscores)) {
                return false;
            }
            decoded += c;
            continue;
        }
        // Both digits must exist: "%2E" passes with 2 < 3, while "%2" stops here with 2 >= 2.
        if (i + 2 >= part.size()) {
            return false;
        }
        const int high = HexValue(part[i + 1]);
        const int low = HexValue(part[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        const char byte = static_cast<char>(high * 16 + low);
        // Only what the encoding escapes, so that one value has one written form.
        if (IsKept(byte, decoded.empty(), keepUnderscores)) {
            // "%41" is refused because "A" is written plainly, and "%2E" is accepted only as the
            // first byte.
            return false;
        }
        decoded += byte;
        i += 2;
    }
    value = std::move(decoded);
    return true;
}

bool CacheFileNameEncoding::IsLanguageTag(std::string_view language) noexcept {
    std::size_t subtags = 0;
    std::size_t start = 0;
    // The "<=" lets a trailing "-" yield one more, empty subtag that fails the length test, so
    // "en-" is refused, as is an empty text. After the last subtag, start is size + 1 and the loop
    // ends.
    while (start <= language.size()) {
        const std::size_t end = std::min(language.find('-', start), language.size());
        const std::string_view subtag = language.substr(start, end - start);
        const bool first = subtags == 0;
        if (subtag.size() < (first ? 2u : 1u) || subtag.size() > 8) {
            return false;
        }
        for (const char c : subtag) {
            if (!IsAsciiLetter(c) && (first || !IsAsciiDigit(c))) {
                return false;
            }
        }
        ++subtags;
        start = end + 1;
    }
    return subtags > 0;
}

bool CacheFileNameEncoding::IsPlainDirectoryName(std::string_view name) noexcept {
    // The test of the first character also refuses "." and "..".
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace Corvella::LevelBank::FileCache
