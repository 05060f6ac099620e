/*
 * Defines a concrete word that owns its text, definition and letters, and hands them out as
 * references that live no longer than the word itself. Text and letters arrive as separate
 * constructor arguments, and comparison uses only the text.
 */
#pragma once

#include "puzzle/engine/IWord.h"

namespace Corvella::WordPuzzle {

// The plain word of a level. Its letters are fixed at construction and never change.
class WordTemplate : public IWord {
public:
    WordTemplate(CulturePtr culture, std::string word, std::string wordDefinition, std::u32string letters,
                 std::int32_t score);

    const CulturePtr& Culture() const override { return culture_; }
    const std::string& WordStr() const override { return word_; }
    const std::string& WordDefinition() const override { return wordDefinition_; }
    const std::u32string& Letters() const override { return letters_; }
    const std::vector<std::string>& LettersStr() const override { return lettersStr_; }
    // Counts code points, not bytes: three letters of two bytes each give 3, though their UTF-8
    // text takes 6 bytes.
    std::int32_t Length() const override { return static_cast<std::int32_t>(letters_.size()); }
    std::int32_t Score() const override { return score_; }

    std::int32_t CompareTo(std::string_view other) const override;
    bool Equals(std::string_view other) const override;
    // Another word compares by its text.
    bool Equals(const IWord& other) const { return Equals(other.WordStr()); }

    std::size_t GetHashCode() const;
    const std::string& ToString() const { return word_; }

private:
    // CompareTo dereferences this for well-formed text, so it must not be null by then.
    CulturePtr culture_;
    std::string word_;
    std::string wordDefinition_;
    std::u32string letters_;
    std::vector<std::string> lettersStr_;
    std::int32_t score_;
};

} // namespace Corvella::WordPuzzle
