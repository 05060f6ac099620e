/*
 * Converts text between UTF-8, code points and UTF-16, and classifies single code points through
 * ICU. The UTF-8 readers share one strict decoder, TryDecodeUtf8, which advances a byte offset on
 * success and leaves it alone on failure. Callers loop until the offset reaches the end, so a
 * false result inside the loop means ill-formed input, not end of text; they then either return
 * false or throw with that offset. Encoding to UTF-8 goes through AppendUtf8, which refuses
 * non-scalar values.
 */
#include "framework/globalization/Unicode.h"

#include "framework/core/Exceptions.h"

#include <unicode/uchar.h>

namespace Corvella::Globalization::Unicode {

namespace {

[[noreturn]] void ThrowIllFormed(std::size_t offset) {
    throw FormatException("The text is not valid UTF-8 (ill-formed sequence at byte " + std::to_string(offset) + ").");
}

// Takes the parameter name from the caller, so the exception names the argument of the public
// function that was called.
void CheckScalar(char32_t codePoint, const char* paramName) {
    if (!IsScalarValue(codePoint)) {
        throw ArgumentOutOfRangeException(paramName, "The value is not a valid Unicode scalar value.");
    }
}

} // namespace

bool IsWhiteSpace(char32_t codePoint) {
    // The range test comes first so that the cast to ICU's signed 32-bit type cannot turn a huge
    // value negative.
    return codePoint <= MaxCodePoint && u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

bool IsNullOrWhiteSpace(std::string_view text) noexcept {
    std::size_t offset = 0;
    char32_t codePoint = 0;
    while (offset < text.size()) {
        // Decoding must come first: it fills codePoint for the test on its right and moves the
        // offset on, which is what ends the loop.
        if (!TryDecodeUtf8(text, offset, codePoint) || !IsWhiteSpace(codePoint)) {
            return false;
        }
    }
    return true;
}

bool IsLetter(char32_t codePoint) {
    if (codePoint > MaxCodePoint) {
        return false;
    }
    switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}

// Works on local values and writes offset and codePoint only once the whole sequence has passed,
// so a failed call changes neither.
bool TryDecodeUtf8(std::string_view text, std::size_t& offset, char32_t& codePoint) noexcept {
    if (offset >= text.size()) {
        return false;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    if (lead < 0x80) {
        codePoint = lead;
        ++offset;
        return true;
    }
    // The lead byte fixes the sequence length, supplies the top bits of the value, and sets the
    // smallest value that may use that length.
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return false; // stray continuation byte, overlong lead (C0, C1) or F5..FF
    }
    // Written as a subtraction, which cannot wrap because offset is below the size here; it also
    // keeps the loop below from reading past the end.
    if (text.size() - offset < length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + i);
        if ((next & 0xC0u) != 0x80u) {
            return false;
        }
        // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to
        // 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // Catches what the byte patterns let through: E0 80 80 gives 0, below 0x800 (overlong); ED A0
    // 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000, above the maximum.
    if (value < minimum || !IsScalarValue(value)) {
        return false;
    }
    codePoint = value;
    offset += length;
    return true;
}

bool IsValidUtf8(std::string_view text) noexcept {
    std::size_t offset = 0;
    char32_t codePoint;
    while (offset < text.size()) {
        // ASCII bytes are whole characters: skipped without decoding.
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        if (!TryDecodeUtf8(text, offset, codePoint)) {
            return false;
        }
    }
    return true;
}

bool TryToCodePoints(std::string_view text, std::u32string& codePoints) {
    codePoints.clear();
    // A code point takes at least one byte, so the byte count is an upper bound and push_back does
    // not reallocate.
    codePoints.reserve(text.size());
    std::size_t offset = 0;
    char32_t codePoint;
    while (offset < text.size()) {
        if (!TryDecodeUtf8(text, offset, codePoint)) {
            return false;
        }
        codePoints.push_back(codePoint);
    }
    return true;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    std::size_t offset = 0;
    char32_t codePoint;
    while (offset < text.size()) {
        if (!TryDecodeUtf8(text, offset, codePoint)) {
            // The failed decode left offset on the first byte of the bad sequence, so that is the
            // position reported.
            ThrowIllFormed(offset);
        }
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    // Checked before any byte is written, so a refused value leaves text as it was.
    CheckScalar(codePoint, "codePoint");
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // Two-byte form: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string ToUtf8(std::u32string_view codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        // AppendUtf8 checks again, but would name its own parameter "codePoint"; checking here
        // reports "codePoints".
        CheckScalar(codePoint, "codePoints");
        AppendUtf8(text, codePoint);
    }
    return text;
}

std::string ToUtf8(char32_t codePoint) {
    std::string text;
    AppendUtf8(text, codePoint);
    return text;
}

namespace {
// One scalar value as one or two UTF-16 units.
void AppendUtf16(std::u16string& units, char32_t codePoint) {
    if (codePoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codePoint));
    } else {
        // Removing 0x10000 leaves 20 bits, ten for each surrogate. U+1F600 gives 0xF600, split
        // into 0x3D and 0x200, hence D83D DE00.
        const char32_t v = codePoint - 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
}
} // namespace

std::u16string ToUtf16(std::u32string_view codePoints) {
    std::u16string units;
    // A lower bound only: code points above U+FFFF add a second unit and may make the string grow.
    units.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        CheckScalar(codePoint, "codePoints");
        AppendUtf16(units, codePoint);
    }
    return units;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any text: sequences of one to three bytes give one unit, and four bytes give two.
    units.reserve(text.size());
    std::size_t offset = 0;
    char32_t codePoint;
    while (offset < text.size()) {
        if (!TryDecodeUtf8(text, offset, codePoint)) {
            ThrowIllFormed(offset);
        }
        AppendUtf16(units, codePoint);
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the lone-surrogate branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            const char32_t codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                       (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            AppendUtf8(text, codePoint);
            // Skips the low surrogate just consumed; otherwise the next pass would report it as
            // lone.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            throw FormatException("The text holds a lone surrogate at UTF-16 index " + std::to_string(i) + ".");
        } else {
            // Surrogates were handled above, so this unit is a scalar value by itself and
            // AppendUtf8 accepts it.
            AppendUtf8(text, unit);
        }
    }
    return text;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    std::size_t offset = 0;
    char32_t codePoint;
    while (offset < text.size()) {
        if (!TryDecodeUtf8(text, offset, codePoint)) {
            ThrowIllFormed(offset);
        }
        length += codePoint > 0xFFFF ? 2 : 1;
    }
    return length;
}

std::size_t Utf16Length(std::u32string_view codePoints) noexcept {
    std::size_t length = 0;
    for (char32_t codePoint : codePoints) {
        // Values are not validated here, unlike in ToUtf16: a surrogate counts as one unit and a
        // value above U+10FFFF as two.
        length += codePoint > 0xFFFF ? 2 : 1;
    }
    return length;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t offset = 0;
    char32_t codePoint;
    while (offset < text.size()) {
        if (!TryDecodeUtf8(text, offset, codePoint)) {
            ThrowIllFormed(offset);
        }
        ++count;
    }
    return count;
}

} // namespace Corvella::Globalization::Unicode
