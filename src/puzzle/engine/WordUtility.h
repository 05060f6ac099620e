#pragma once

#include "puzzle/engine/IWord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::WordPuzzle {

// Splitting and checking words. Texts are UTF-8.
struct WordUtility {
    // Appends the code points of the word to letters (when given) and returns their count. An empty text
    // gives 0. A malformed text (a broken UTF-8 sequence or an encoded surrogate) fails with an
    // ArgumentException for "word".
    static std::int32_t GetLetters(std::string_view word, std::u32string* letters);

    // True when every letter of the word is a Unicode letter (Lu, Ll, Lt, Lm, Lo). Under a culture whose
    // language is "ar" a space is accepted too. Empty texts, malformed texts and texts holding a code point
    // above U+FFFF are never valid.
    static bool Validate(std::string_view word, const Globalization::Culture& culture);

    // Number of UTF-16 units the text takes; a malformed byte counts as one unit.
    static std::int32_t Utf16Length(std::string_view text);
    // Every byte is below 0x80 (such a text is well-formed UTF-8 with one UTF-16 unit per byte).
    static bool IsAscii(std::string_view text);

    // Reads the code point at index and moves index past it. A malformed sequence (including an encoded
    // surrogate or an overlong form) answers false and moves index by one byte.
    static bool TryReadCodePoint(std::string_view text, std::size_t& index, char32_t& codePoint);

    // The UTF-8 form of one code point.
    static std::string ToText(char32_t letter);
};

} // namespace Corvella::WordPuzzle
