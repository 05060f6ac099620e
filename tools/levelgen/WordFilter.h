#pragma once

// The lists that keep words off a family game's board: the blocked (offensive) words and the entries of a
// word list that are not real words (abbreviations). Both are plain text files, one entry a line.

#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tools::LevelGen {

class WordFilter {
public:
    // Reads a list: one entry a line; blank lines and lines starting with "#" are skipped.
    //   word    blocks the word itself
    //   word+   blocks the word and its plain inflections (plural, past, -ing, -er, -y forms)
    //   *root   blocks every word that contains root
    void Load(std::istream& input);
    void AddWord(std::string word, bool withInflections = false);
    void AddRoot(std::string root);

    bool IsBlocked(std::string_view word) const;

private:
    bool IsStem(std::string_view stem) const;

    std::set<std::string, std::less<>> words_;
    std::set<std::string, std::less<>> stems_;
    std::vector<std::string> roots_;
};

} // namespace Corvella::Tools::LevelGen
