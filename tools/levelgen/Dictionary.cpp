#include "tools/levelgen/Dictionary.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

namespace Corvella::Tools::LevelGen {

namespace {

bool IsLowerAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool HasVowel(std::string_view text) {
    return text.find_first_of("aeiouy") != std::string_view::npos;
}

// "xiv", "lxii", "cc": dictionaries list the small roman numerals as lowercase entries.
bool IsRomanNumeral(std::string_view text) {
    static const std::regex numeral("^c{0,3}(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$");
    return std::regex_match(text.begin(), text.end(), numeral);
}

// Rare spellings that make a word feel foreign or technical on a family board.
bool HasRarePattern(std::string_view text) {
    int rareLetters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'j' || c == 'q' || c == 'x' || c == 'z') {
            ++rareLetters;
        }
        if (c == 'q' && (i + 1 >= text.size() || text[i + 1] != 'u')) {
            return true;
        }
        if (i + 2 < text.size() && c == text[i + 1] && c == text[i + 2]) {
            return true;
        }
    }
    if (rareLetters > 1) {
        return true;
    }
    // Four vowels or five consonants in a row are rarely a plain word.
    int vowels = 0;
    int consonants = 0;
    for (const char c : text) {
        const bool vowel = std::string_view("aeiou").find(c) != std::string_view::npos;
        vowels = vowel ? vowels + 1 : 0;
        consonants = vowel || c == 'y' ? 0 : consonants + 1;
        if (vowels >= 4 || consonants >= 5) {
            return true;
        }
    }
    return false;
}

// A word is taken as plain when the list also holds one of its inflected forms, or it is an inflected
// form of a listed word: rare, archaic and technical entries seldom come with their inflections.
bool HasFamily(const std::string& word, const std::set<std::string, std::less<>>& entries) {
    const auto has = [&](const std::string& form) { return form != word && entries.contains(form); };
    static const char* const endings[] = {"s", "es", "ed", "d", "ing", "er", "ly", "ers"};
    for (const char* ending : endings) {
        if (has(word + ending)) {
            return true;
        }
    }
    const char last = word.back();
    const std::string withoutLast = word.substr(0, word.size() - 1);
    if (last == 'e' && has(withoutLast + "ing")) {
        return true;
    }
    if (last == 'y' && (has(withoutLast + "ies") || has(withoutLast + "ied"))) {
        return true;
    }
    if (has(word + last + "ed") || has(word + last + "ing")) {
        return true;
    }
    for (const char* ending : endings) {
        const std::string_view e(ending);
        if (word.size() > e.size() + 2 && std::string_view(word).ends_with(e)) {
            const std::string stem = word.substr(0, word.size() - e.size());
            if (has(stem) || has(stem + "e")) {
                return true;
            }
            if (stem.size() >= 2 && stem.back() == stem[stem.size() - 2] && has(stem.substr(0, stem.size() - 1))) {
                return true;
            }
        }
    }
    if (word.size() > 4 && word.ends_with("ies") && has(word.substr(0, word.size() - 3) + "y")) {
        return true;
    }
    return false;
}

// Words that compare ("rare", "rarer", "rarest") are adjectives: their other forms ("rares") are seldom shown
// on a board. A comparison that belongs to the word with a final e ("paler" is "pale" + "r", not "pal" +
// "er") says nothing of the shorter word.
bool ComparesLikeAnAdjective(const std::string& base, const std::set<std::string, std::less<>>& entries) {
    if (base.back() == 'e') {
        return entries.contains(base + "r") && entries.contains(base + "st");
    }
    const std::string doubled = base + base.back(); // "mad" -> "madder", "maddest"
    if (entries.contains(doubled + "er") && entries.contains(doubled + "est")) {
        return true;
    }
    return entries.contains(base + "er") && entries.contains(base + "est") && !entries.contains(base + "e");
}

// How a word stands to the common-word list.
enum class Listing {
    None,
    // Listed, or a plain inflection of a listed word that may be shown on a board.
    Plain,
    // An inflection a player may try, yet odd on a board: the other forms of adjectives ("rares", "kinds")
    // and the -ed and -ing forms of three-letter words ("tried", "using").
    AcceptedOnly,
};

// The word's listing: a listed word, or one of its plain inflections: -s for any listed word, -es after a
// hissing sound, -ies and -ied for a final y, and -ed and -ing (with a final e dropped or a last consonant
// doubled). An entry "!word" in the list keeps that word out whatever its base.
Listing ListingOf(const std::string& word, const WordSet& listed, const std::set<std::string, std::less<>>& entries) {
    if (listed.contains("!" + word)) {
        return Listing::None;
    }
    if (listed.contains(word)) {
        return Listing::Plain;
    }
    const auto stemWithout = [&](std::string_view ending) -> std::string {
        return word.size() > ending.size() + 1 && std::string_view(word).ends_with(ending)
                   ? word.substr(0, word.size() - ending.size())
                   : std::string();
    };
    Listing best = Listing::None;
    const auto consider = [&](const std::string& base, bool verbForm) {
        if (base.empty() || !listed.contains(base) || listed.contains("!" + base)) {
            return;
        }
        const bool odd = ComparesLikeAnAdjective(base, entries) || (verbForm && base.size() < 4);
        if (!odd) {
            best = Listing::Plain;
        } else if (best == Listing::None) {
            best = Listing::AcceptedOnly;
        }
    };
    consider(stemWithout("s"), false);
    if (const std::string stem = stemWithout("es");
        !stem.empty() && (stem.ends_with("s") || stem.ends_with("x") || stem.ends_with("z") || stem.ends_with("ch") ||
                          stem.ends_with("sh"))) {
        consider(stem, false);
    }
    for (const std::string_view ending : {"ies", "ied"}) {
        if (const std::string stem = stemWithout(ending); !stem.empty()) {
            consider(stem + "y", ending == "ied");
        }
    }
    for (const std::string_view ending : {"ed", "ing"}) {
        const std::string stem = stemWithout(ending);
        if (stem.empty()) {
            continue;
        }
        consider(stem, true);
        consider(stem + "e", true);
        // "stopped" -> "stop".
        if (stem.size() >= 4 && stem.back() == stem[stem.size() - 2]) {
            consider(stem.substr(0, stem.size() - 1), true);
        }
    }
    return best;
}

} // namespace

WordSet ReadWordSet(std::istream& input) {
    WordSet words;
    std::string line;
    while (std::getline(input, line)) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())) != 0) {
            line.pop_back();
        }
        std::size_t start = 0;
        while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])) != 0) {
            ++start;
        }
        if (start < line.size() && line[start] != '#') {
            words.insert(line.substr(start));
        }
    }
    return words;
}

std::string Dictionary::KeyOf(std::string_view word) {
    std::string key(word);
    std::sort(key.begin(), key.end());
    return key;
}

Dictionary Dictionary::Load(std::istream& words, const WordFilter& blocked, const WordFilter& nonWords,
                            const WordSet* commonWords, const WordFilter* offBoard) {
    std::set<std::string, std::less<>> entries;
    std::string line;
    while (std::getline(words, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        if (!line.empty()) {
            entries.insert(line);
        }
    }

    Dictionary dictionary;
    for (const auto& entry : entries) {
        if (entry.size() < MinWordLength || entry.size() > MaxWordLength || !IsLowerAscii(entry) || !HasVowel(entry) ||
            IsRomanNumeral(entry) || blocked.IsBlocked(entry) || nonWords.IsBlocked(entry)) {
            continue;
        }
        DictionaryWord word;
        word.Text = entry;
        word.Key = KeyOf(entry);
        const Listing listing = commonWords != nullptr      ? ListingOf(entry, *commonWords, entries)
                                : HasFamily(entry, entries) ? Listing::Plain
                                                            : Listing::None;
        word.Common = listing != Listing::None;
        word.OnBoard =
            listing == Listing::Plain && !HasRarePattern(entry) && (offBoard == nullptr || !offBoard->IsBlocked(entry));
        dictionary.words_.push_back(std::move(word));
    }
    for (std::size_t i = 0; i < dictionary.words_.size(); ++i) {
        dictionary.byKey_[dictionary.words_[i].Key].push_back(static_cast<std::int32_t>(i));
    }
    return dictionary;
}

std::vector<std::int32_t> Dictionary::BoardWordsOfLength(std::size_t length) const {
    std::vector<std::int32_t> result;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (words_[i].OnBoard && words_[i].Text.size() == length) {
            result.push_back(static_cast<std::int32_t>(i));
        }
    }
    return result;
}

std::vector<std::int32_t> Dictionary::WordsMadeFrom(std::string_view letters) const {
    const std::string key = KeyOf(letters);
    if (key.size() > 16) {
        return {};
    }
    // Every sub-multiset of the letters, as a sorted key; the set drops the repeats that repeated letters
    // produce.
    std::set<std::string> subKeys;
    const std::uint32_t subsets = 1u << key.size();
    for (std::uint32_t mask = 1; mask < subsets; ++mask) {
        if (static_cast<std::size_t>(__builtin_popcount(mask)) < MinWordLength) {
            continue;
        }
        std::string sub;
        for (std::size_t bit = 0; bit < key.size(); ++bit) {
            if ((mask & (1u << bit)) != 0) {
                sub.push_back(key[bit]);
            }
        }
        subKeys.insert(std::move(sub));
    }
    std::vector<std::int32_t> result;
    for (const auto& sub : subKeys) {
        if (const auto found = byKey_.find(sub); found != byKey_.end()) {
            result.insert(result.end(), found->second.begin(), found->second.end());
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

bool Dictionary::Contains(std::string_view word) const {
    return Find(word) != nullptr;
}

const DictionaryWord* Dictionary::Find(std::string_view word) const {
    const auto found = byKey_.find(KeyOf(word));
    if (found == byKey_.end()) {
        return nullptr;
    }
    for (const std::int32_t index : found->second) {
        if (words_[static_cast<std::size_t>(index)].Text == word) {
            return &words_[static_cast<std::size_t>(index)];
        }
    }
    return nullptr;
}

} // namespace Corvella::Tools::LevelGen
