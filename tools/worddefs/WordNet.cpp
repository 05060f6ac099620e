/*
 * Loads the index and exception files into memory and answers a word with the text of one synset
 * line. Load fills one Part for each part of speech whose index opens, in noun, verb, adjective,
 * adverb order. Definition then tries the word, its irregular bases and its suffix bases against
 * each Part, picks one index entry, and GlossAt reads that entry's line from the data file.
 * Parsing works on views into the current line, and what is kept is copied into strings.
 */
#include "tools/worddefs/WordNet.h"

#include "framework/core/Exceptions.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace Corvella::Tools::WordDefs {

namespace {

// The order must match the PartOfSpeech values, because Load casts the array position to the enum.
constexpr const char* PartNames[] = {"noun", "verb", "adj", "adv"};

// The returned views point into the caller's buffer, so that text must outlive them. Runs of
// separators give no empty tokens, and a trailing '\r' from a CRLF file is dropped.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\r' || line[at] == '\n')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\r' && line[at] != '\n') {
            ++at;
        }
        if (at > start) {
            tokens.push_back(line.substr(start, at - start));
        }
    }
    return tokens;
}

// The whole text must be the number: "12x", an empty text or a value too large for T all fail.
// Leading zeros are accepted, as in zero-padded offsets.
template <typename T> bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Cutting a gloss before its first example leaves a separator behind: "a dog; " becomes "a dog".
std::string_view TrimWordNet(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == ';')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == ';' || text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsPlainWord(const std::string& word) {
    if (word.empty()) {
        return false;
    }
    for (const char c : word) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::pair<std::string, IndexEntry>> WordNet::ParseIndexLine(std::string_view line) {
    // The licence lines start with spaces; a line that starts with any separator has no lemma of its own.
    if (line.empty() || line.front() == ' ' || line.front() == '\r' || line.front() == '\n') {
        return std::nullopt;
    }
    const std::vector<std::string_view> tokens = Tokens(line);
    std::size_t synsets = 0;
    std::size_t pointers = 0;
    if (tokens.size() < 4 || !ParseNumber(tokens[2], synsets) || !ParseNumber(tokens[3], pointers)) {
        return std::nullopt;
    }
    // lemma, pos, synset count, pointer count, the pointers, sense count, tagged sense count, the offsets.
    if (synsets == 0 || pointers >= tokens.size()) {
        return std::nullopt;
    }
    // With 3 pointers, tokens 4 to 6 are the pointers, 7 is the sense count and 8 the tagged
    // count, so 4 + 3 + 1 = 8 and the offsets start at 9. The bound on pointers above keeps this
    // sum from overflowing.
    const std::size_t tagged = 4 + pointers + 1;
    // The first test must come first: it keeps the unsigned subtraction in the second from
    // wrapping.
    if (tagged >= tokens.size() || tokens.size() - tagged - 1 < synsets) {
        return std::nullopt;
    }
    IndexEntry entry;
    // Counts are never negative: such a line is damaged, not an entry.
    if (!ParseNumber(tokens[tagged], entry.taggedSenses) || entry.taggedSenses < 0 ||
        !ParseNumber(tokens[tagged + 1], entry.firstOffset)) {
        return std::nullopt;
    }
    return std::make_pair(std::string(tokens[0]), entry);
}

std::optional<std::string> WordNet::ParseGloss(std::string_view line) {
    const std::size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view gloss = line.substr(bar + 3);
    // The examples follow the definition, each quoted: "a dog"; "the dog barked".
    const std::size_t example = gloss.find('"');
    if (example != std::string_view::npos) {
        gloss = gloss.substr(0, example);
    }
    gloss = TrimWordNet(gloss);
    if (gloss.empty()) {
        return std::nullopt;
    }
    return std::string(gloss);
}

// Bases come back in rule order, which matters because Definition stops at the first one the index
// holds. The verb "running" gives "runne", "runn", "run". Candidates need not be real words, and
// adverbs have no rules.
std::vector<std::string> WordNet::SuffixBases(const std::string& word, PartOfSpeech pos) {
    static const std::vector<std::pair<std::string, std::string>> rules[] = {
        {{"s", ""},
         {"ses", "s"},
         {"xes", "x"},
         {"zes", "z"},
         {"ches", "ch"},
         {"shes", "sh"},
         {"men", "man"},
         {"ies", "y"}},
        {{"s", ""},
         {"ies", "y"},
         {"es", "e"},
         {"es", ""},
         {"ied", "y"},
         {"ed", "e"},
         {"ed", ""},
         {"ing", "e"},
         {"ing", ""}},
        {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
        {}};
    std::vector<std::string> bases;
    for (const auto& [suffix, ending] : rules[static_cast<std::size_t>(pos)]) {
        // A word no longer than the suffix is skipped, so the stem has at least one letter and the
        // size subtraction cannot wrap.
        if (word.size() <= suffix.size() || word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string stem = word.substr(0, word.size() - suffix.size());
        bases.push_back(stem + ending);
        // "running", "stopped", "bigger": the doubled last consonant is one letter of the base.
        if (ending.empty() && stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2] && suffix != "s" &&
            suffix != "ses") {
            bases.push_back(stem.substr(0, stem.size() - 1));
        }
    }
    return bases;
}

WordNet WordNet::Load(const std::filesystem::path& folder) {
    WordNet wordNet;
    for (std::size_t i = 0; i < std::size(PartNames); ++i) {
        std::ifstream index(folder / (std::string("index.") + PartNames[i]), std::ios::binary);
        if (!index) {
            continue;
        }
        Part part;
        part.data = folder / (std::string("data.") + PartNames[i]);
        std::string line;
        while (std::getline(index, line)) {
            if (auto entry = ParseIndexLine(line)) {
                // The first line for a lemma is kept; emplace ignores later duplicates.
                part.index.emplace(std::move(entry->first), entry->second);
            }
        }
        std::ifstream exceptions(folder / (std::string(PartNames[i]) + ".exc"), std::ios::binary);
        // Without an exception file the loop is skipped and the part still works from its index
        // and the suffix rules.
        while (exceptions && std::getline(exceptions, line)) {
            const std::vector<std::string_view> tokens = Tokens(line);
            if (tokens.size() < 2) {
                continue;
            }
            auto& bases = part.exceptions[std::string(tokens[0])];
            for (std::size_t t = 1; t < tokens.size(); ++t) {
                bases.emplace_back(tokens[t]);
            }
        }
        // Definition walks the parts in this order, which is what lets nouns win ties.
        wordNet.parts_.emplace_back(static_cast<PartOfSpeech>(i), std::move(part));
    }
    if (wordNet.parts_.empty()) {
        throw IOException("No WordNet index file could be read in " + folder.string());
    }
    return wordNet;
}

// The file is opened on each call, in binary mode so that the index's byte offsets match. An
// offset past the end gives no line and so no gloss.
std::optional<std::string> WordNet::GlossAt(const Part& part, std::uint64_t offset) const {
    std::ifstream data(part.data, std::ios::binary);
    if (!data) {
        return std::nullopt;
    }
    data.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    if (!data || !std::getline(data, line)) {
        return std::nullopt;
    }
    // A synset line starts with its own offset: anything else is not the line the index names.
    std::uint64_t own = 0;
    const std::vector<std::string_view> tokens = Tokens(std::string_view(line).substr(0, line.find(' ')));
    if (tokens.empty() || !ParseNumber(tokens[0], own) || own != offset) {
        return std::nullopt;
    }
    return ParseGloss(line);
}

std::optional<std::string> WordNet::Definition(const std::string& word) const {
    if (!IsPlainWord(word)) {
        return std::nullopt;
    }
    // The word itself wins over a base form; among equals, the most often tagged sense, earlier parts on a tie.
    const Part* bestPart = nullptr;
    IndexEntry best;
    bool bestExact = false;
    for (const auto& [pos, part] : parts_) {
        std::vector<std::string> forms{word};
        if (const auto irregular = part.exceptions.find(word); irregular != part.exceptions.end()) {
            forms.insert(forms.end(), irregular->second.begin(), irregular->second.end());
        }
        for (std::string& base : SuffixBases(word, pos)) {
            forms.push_back(std::move(base));
        }
        for (std::size_t f = 0; f < forms.size(); ++f) {
            const auto found = part.index.find(forms[f]);
            if (found == part.index.end()) {
                continue;
            }
            // Only the first form is the word itself; the rest are bases.
            const bool exact = f == 0;
            // An exact verb with 0 tagged senses replaces a noun base with 9, while an equal count
            // replaces nothing.
            if (!bestPart || (exact && !bestExact) ||
                (exact == bestExact && found->second.taggedSenses > best.taggedSenses)) {
                bestPart = &part;
                best = found->second;
                bestExact = exact;
            }
            // Each part offers only its first form found, so irregular bases come before suffix
            // bases.
            break;
        }
    }
    return bestPart ? GlossAt(*bestPart, best.firstOffset) : std::nullopt;
}

} // namespace Corvella::Tools::WordDefs
