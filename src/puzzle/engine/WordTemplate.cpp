/*
 * Holds a word's text beside letters that the caller has already split, and compares the word with
 * other texts under its culture.
 */
#include "puzzle/engine/WordTemplate.h"

#include "puzzle/engine/WordUtility.h"

#include "framework/globalization/Unicode.h"

#include <functional>

namespace Corvella::WordPuzzle {

WordTemplate::WordTemplate(CulturePtr culture, std::string word, std::string wordDefinition, std::u32string letters,
                           std::int32_t score)
    : culture_(std::move(culture)), word_(std::move(word)), wordDefinition_(std::move(wordDefinition)),
      letters_(std::move(letters)), score_(score) {
    // Each letter is encoded once here, so entry i of lettersStr_ is the UTF-8 text of entry i of
    // letters_.
    lettersStr_.reserve(letters_.size());
    for (const char32_t letter : letters_) {
        lettersStr_.push_back(WordUtility::ToText(letter));
    }
}

std::int32_t WordTemplate::CompareTo(std::string_view other) const {
    // This check comes first so that the culture's Compare only receives well-formed text in
    // other.
    if (!Globalization::Unicode::IsValidUtf8(other)) {
        return 1; // a damaged text sorts before every word and equals none
    }
    return culture_->Compare(word_, other, true);
}

bool WordTemplate::Equals(std::string_view other) const {
    return CompareTo(other) == 0;
}

std::size_t WordTemplate::GetHashCode() const {
    return std::hash<std::string>{}(word_);
}

} // namespace Corvella::WordPuzzle
