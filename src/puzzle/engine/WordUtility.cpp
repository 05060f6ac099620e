/*
 * Reads, checks and writes UTF-8 one code point at a time. A single decoder moves the caller's
 * index and serves the loops that split, validate and count UTF-16 units. They differ in how they
 * take a malformed sequence: splitting throws, validating answers false, and counting adds one
 * unit and goes on. The decoder advances at least one byte per call, which is what makes those
 * loops end.
 */
#include "puzzle/engine/WordUtility.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

namespace Corvella::WordPuzzle {

// The index must be below text.size(), because the first byte is read without a check. codePoint
// is written only on success.
bool WordUtility::TryReadCodePoint(std::string_view text, std::size_t& index, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++index;
        return true;
    }
    // The high bits of the lead byte give the sequence length and its low bits the start of the
    // value. minimum is the smallest code point that needs this length.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        ++index;
        return false;
    }
    // A sequence cut off by the end of the text stops here, before the loop would read past it.
    if (index + length > text.size()) {
        ++index;
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible start.
            ++index;
            return false;
        }
        // Each continuation byte adds six bits: C3 A9 starts at 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the minimum of 0x80, and are refused as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++index;
        return false;
    }
    codePoint = value;
    index += length;
    return true;
}

std::int32_t WordUtility::GetLetters(std::string_view word, std::u32string* letters) {
    std::int32_t count = 0;
    std::size_t index = 0;
    while (index < word.size()) {
        char32_t codePoint = 0;
        if (!TryReadCodePoint(word, index, codePoint)) {
            throw ArgumentException("The word holds a malformed UTF-8 sequence or a lone surrogate.", "word");
        }
        // Letters appended before a malformed sequence stay in the caller's string when the
        // exception is thrown.
        if (letters != nullptr) {
            letters->push_back(codePoint);
        }
        ++count;
    }
    return count;
}

bool WordUtility::Validate(std::string_view word, const Globalization::Culture& culture) {
    if (word.empty()) {
        return false;
    }
    const bool acceptsSpace = culture.TwoLetterISOLanguageName() == "ar";
    std::size_t index = 0;
    while (index < word.size()) {
        char32_t codePoint = 0;
        if (!TryReadCodePoint(word, index, codePoint)) {
            return false;
        }
        // A letter above U+FFFF takes two UTF-16 units, neither of which is a letter on its own.
        if (codePoint > 0xFFFF) {
            return false;
        }
        if (codePoint == U' ' && acceptsSpace) {
            continue;
        }
        if (!Globalization::Unicode::IsLetter(codePoint)) {
            return false;
        }
    }
    return true;
}

bool WordUtility::IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::int32_t WordUtility::Utf16Length(std::string_view text) {
    std::int32_t units = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        // An ASCII letter is one unit, read in place.
        if (static_cast<unsigned char>(text[index]) < 0x80) {
            ++units;
            ++index;
            continue;
        }
        char32_t codePoint = 0;
        // The read comes first in the condition, so the index moves on even when it fails.
        if (TryReadCodePoint(text, index, codePoint) && codePoint > 0xFFFF) {
            units += 2;
        } else {
            units += 1;
        }
    }
    return units;
}

std::string WordUtility::ToText(char32_t letter) {
    std::string text;
    const auto cp = static_cast<std::uint32_t>(letter);
    if (cp < 0x80) {
        text.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The reverse of the decoder: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return text;
}

} // namespace Corvella::WordPuzzle
