#pragma once

// Unicode helpers: the letter test, and conversions between UTF-8 text, code points and UTF-16 units.
//
// Decoding policy: text is strict UTF-8. Overlong forms, encoded surrogates (U+D800..U+DFFF), values above
// U+10FFFF and truncated or stray bytes are refused with FormatException naming the byte offset; nothing is
// silently replaced. Encoding refuses values that are not Unicode scalar values (surrogates, above U+10FFFF)
// with ArgumentOutOfRangeException.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Globalization::Unicode {

inline constexpr char32_t MaxCodePoint = 0x10FFFF;

// True for the general categories Lu, Ll, Lt, Lm and Lo only (digits, marks, punctuation, spaces and
// surrogates are not letters).
bool IsLetter(char32_t codePoint);

// True for code points with the Unicode White_Space property (ASCII blanks, U+00A0, U+3000, ...).
bool IsWhiteSpace(char32_t codePoint);

// True when the text is empty or every code point is white space. Ill-formed UTF-8 is not blank.
bool IsNullOrWhiteSpace(std::string_view text) noexcept;

// True for a Unicode scalar value: 0..U+10FFFF without the surrogate range.
constexpr bool IsScalarValue(char32_t codePoint) noexcept {
    return codePoint <= MaxCodePoint && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Decodes one code point of `text` at byte `offset`; on success stores it, advances `offset` past it and
// returns true. Returns false (nothing changed) at the end of the text or on an ill-formed sequence.
bool TryDecodeUtf8(std::string_view text, std::size_t& offset, char32_t& codePoint) noexcept;

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text) noexcept;

// The code points of UTF-8 text; FormatException on ill-formed input.
std::u32string ToCodePoints(std::string_view text);
// As ToCodePoints, but returns false (and leaves `codePoints` unspecified) instead of failing.
bool TryToCodePoints(std::string_view text, std::u32string& codePoints);

// UTF-8 of code points; ArgumentOutOfRangeException (parameter "codePoints"/"codePoint") for non-scalar
// values.
std::string ToUtf8(std::u32string_view codePoints);
std::string ToUtf8(char32_t codePoint);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& text, char32_t codePoint);

// UTF-16 forms. ToUtf16 of UTF-8 fails with FormatException on ill-formed UTF-8; FromUtf16 fails with
// FormatException on a lone surrogate.
std::u16string ToUtf16(std::string_view text);
std::u16string ToUtf16(std::u32string_view codePoints);
std::string FromUtf16(std::u16string_view units);

// Number of UTF-16 units of the text: code points above U+FFFF count 2. FormatException on ill-formed UTF-8.
std::size_t Utf16Length(std::string_view text);
std::size_t Utf16Length(std::u32string_view codePoints) noexcept;

// Number of code points of UTF-8 text. FormatException on ill-formed UTF-8.
std::size_t CodePointCount(std::string_view text);

} // namespace Corvella::Globalization::Unicode
