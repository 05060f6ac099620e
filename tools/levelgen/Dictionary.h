#pragma once

// The generator's word list: which entries of a plain word list (one entry a line) may be played at all,
// which of them are common (a player tries them, so a level must accept them), which of those may be shown
// on the board, and an index by letter multiset that finds every word a letter wheel makes.

#include "tools/levelgen/WordFilter.h"

#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::Tools::LevelGen {

using WordSet = std::set<std::string, std::less<>>;

// Reads a plain list, one word a line; blank lines and lines starting with "#" are skipped.
WordSet ReadWordSet(std::istream& input);

struct DictionaryWord {
    std::string Text;
    // The letters sorted ("tac" -> "act"): words with one key are anagrams of each other.
    std::string Key;
    // Frequent enough that players try it: a level whose wheel spells it lists it as a board or extra word.
    bool Common = false;
    // Common, of a plain spelling and not kept off boards: it may be shown on a board. The other words are
    // only accepted as extra words.
    bool OnBoard = false;
};

class Dictionary {
public:
    static constexpr std::size_t MinWordLength = 3;
    static constexpr std::size_t MaxWordLength = 7;

    // Keeps entries of only a-z with 3 to 7 letters; drops capitalised entries (proper nouns), entries with
    // an apostrophe (possessives) or other characters, entries without a vowel or made of roman numerals
    // (abbreviations), and entries on either filter.
    // A word is common when it is in `commonWords` or a plain inflection of one of them (see the list's
    // header); without that list, when the word list also holds an inflection of it. A common word may be
    // shown on a board unless it has a rare spelling or `offBoard` holds it (words a family game keeps off
    // its boards but still accepts when played).
    static Dictionary Load(std::istream& words, const WordFilter& blocked, const WordFilter& nonWords,
                           const WordSet* commonWords = nullptr, const WordFilter* offBoard = nullptr);

    // Every playable word, in alphabetical order.
    const std::vector<DictionaryWord>& Words() const { return words_; }
    // Indexes into Words() of the words with the given length that may be shown on a board, in alphabetical
    // order.
    std::vector<std::int32_t> BoardWordsOfLength(std::size_t length) const;
    // Indexes into Words() of every word made of some of the given letters (each letter used at most as often
    // as it is given), in alphabetical order.
    std::vector<std::int32_t> WordsMadeFrom(std::string_view letters) const;
    bool Contains(std::string_view word) const;
    // The playable word of exactly that text; null when there is none.
    const DictionaryWord* Find(std::string_view word) const;

    static std::string KeyOf(std::string_view word);

private:
    std::vector<DictionaryWord> words_;
    // Lookup only: letter key -> indexes into words_.
    std::unordered_map<std::string, std::vector<std::int32_t>> byKey_;
};

} // namespace Corvella::Tools::LevelGen
