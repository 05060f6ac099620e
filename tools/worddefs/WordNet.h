#pragma once

// The glosses of Princeton WordNet as Debian's wordnet-base package installs them (/usr/share/wordnet): the
// index files "index.<pos>" (a lemma's synsets, most frequent sense first), the data files "data.<pos>" (one
// synset a line at the byte offset the index names, its gloss after " | ") and the exception lists
// "<pos>.exc" (irregular forms and their base forms), for nouns, verbs, adjectives and adverbs.
//
// Definition(word) answers the gloss of the word's most frequent sense, without its quoted examples: the word
// itself when WordNet lists it, else its base form (irregular forms from the exception lists, then WordNet's
// suffix rules, with -ied for -y verbs and a doubled last consonant: "cats" is "cat", "tried" is "try",
// "bigger" is "big"). Among the parts of speech that list
// it, the one whose senses were seen most often in WordNet's tagged texts wins, nouns first on a tie.
//
// The files are outside input: a line that does not parse is skipped, and a missing file is one part of
// speech fewer (Load fails only when no index file reads at all).

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tools::WordDefs {

enum class PartOfSpeech : std::int32_t { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };

// One index line's lemma: how often its senses were tagged, and the byte offset of its first synset.
struct IndexEntry {
    std::int32_t taggedSenses = 0;
    std::uint64_t firstOffset = 0;
};

class WordNet {
public:
    // Reads the index and exception files of `folder`; the data files are read on demand. IOException when
    // none of the index files can be read.
    static WordNet Load(const std::filesystem::path& folder);

    // One index line: lemma, part of speech letter, synset count, pointer count and symbols, sense count,
    // tagged sense count, then the synset offsets. None for the licence lines (they start with a blank) and for
    // a line that does not parse.
    static std::optional<std::pair<std::string, IndexEntry>> ParseIndexLine(std::string_view line);
    // The gloss of a data line (the text after " | "), cut before its first quoted example and trimmed; none
    // without a gloss.
    static std::optional<std::string> ParseGloss(std::string_view line);
    // The base forms WordNet's suffix rules give for `word` (those that end up empty are dropped).
    static std::vector<std::string> SuffixBases(const std::string& word, PartOfSpeech pos);

    // The gloss of the word's most frequent sense (lower-case a-z words; any other text has none).
    std::optional<std::string> Definition(const std::string& word) const;

private:
    struct Part {
        std::map<std::string, IndexEntry, std::less<>> index;
        std::map<std::string, std::vector<std::string>, std::less<>> exceptions;
        std::filesystem::path data;
    };

    std::optional<std::string> GlossAt(const Part& part, std::uint64_t offset) const;

    std::vector<std::pair<PartOfSpeech, Part>> parts_;
};

} // namespace Corvella::Tools::WordDefs
