/*
 * Decides whether a word is blocked, from lists loaded as text or entries added one by one. Load
 * sorts entries by their marker into whole words, stems and roots, and IsBlocked tries the roots,
 * then the whole words, then the stems behind common endings. Only Load lowercases, so the other
 * callers must pass lowercase text.
 */
#include "tools/levelgen/WordFilter.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Tools::LevelGen {

namespace {

// Lowercases as well as trims. The casts matter because the character functions are undefined for
// negative char values.
std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) {
        --end;
    }
    std::string result(text.substr(begin, end - begin));
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

void WordFilter::Load(std::istream& input) {
    std::string line;
    while (std::getline(input, line)) {
        const std::string entry = Trim(line);
        if (entry.empty() || entry.front() == '#') {
            continue;
        }
        if (entry.front() == '*') {
            AddRoot(entry.substr(1));
        } else if (entry.back() == '+') {
            AddWord(entry.substr(0, entry.size() - 1), true);
        } else {
            AddWord(entry);
        }
    }
}

void WordFilter::AddWord(std::string word, bool withInflections) {
    if (word.empty()) {
        return;
    }
    // The word goes into both sets, since the stem search only looks at words with an ending
    // removed.
    if (withInflections) {
        stems_.insert(word);
    }
    words_.insert(std::move(word));
}

void WordFilter::AddRoot(std::string root) {
    // An empty root, as from a line holding just "*", would be found in every word and block them
    // all.
    if (!root.empty()) {
        roots_.push_back(std::move(root));
    }
}

bool WordFilter::IsStem(std::string_view stem) const {
    return !stem.empty() && stems_.contains(stem);
}

bool WordFilter::IsBlocked(std::string_view word) const {
    for (const auto& root : roots_) {
        if (word.find(root) != std::string_view::npos) {
            return true;
        }
    }
    if (words_.contains(word)) {
        return true;
    }
    // Inflected forms of a word listed with its inflections: strip one ending and try the stem, the stem with its "e"
    // back
    // ("doped" -> "dope"), with a doubled last consonant undone ("pimpped" -> "pimp") and "ies" -> "y".
    static constexpr std::string_view endings[] = {"s", "es", "ed", "d", "ing", "er", "ers", "y", "ies", "ied"};
    for (const std::string_view ending : endings) {
        // At least two letters must remain before the ending.
        if (word.size() <= ending.size() + 1 || !word.ends_with(ending)) {
            continue;
        }
        const std::string_view stem = word.substr(0, word.size() - ending.size());
        // "baking" leaves "bak", which matches a listed "bake".
        if (IsStem(stem) || IsStem(std::string(stem) + "e")) {
            return true;
        }
        // "running" leaves "runn", which matches a listed "run".
        if (stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2] &&
            IsStem(stem.substr(0, stem.size() - 1))) {
            return true;
        }
        if ((ending == "ies" || ending == "ied") && IsStem(std::string(stem) + "y")) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tools::LevelGen
