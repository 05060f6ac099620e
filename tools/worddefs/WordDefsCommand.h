#pragma once

// worddefs --wordnet <dir> --levels <dir> --out <file>
//
// Writes the definitions the game ships for the board words of a generated level pack: every level record
// below <levels> (the level generator's "custom.bytes/<entry>" files, plain JSON with "ws": [{"w": ...}]) gives
// its words, each looked up in WordNet (<dir>, Debian's /usr/share/wordnet), and <file> receives a JSON array
// of {"w": the word, "def": its definition} in word order: the answer form of the word-definitions service,
// which the game reads through the same reader. Words WordNet does not define are left out (and counted).
//
// Exit code 0 on success, 1 when the inputs could not be read or the file written, 2 for bad arguments.

#include "tools/worddefs/WordNet.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tools::WordDefs {

// The board words of the level records below `levels`, lower-cased. A record that does not parse is reported
// to `errors` and skipped.
std::set<std::string> CollectBoardWords(const std::filesystem::path& levels, std::ostream& errors);

// The definitions file's text for these words.
std::string DefinitionsJson(const WordNet& wordNet, const std::set<std::string>& words, std::size_t& undefined);

int RunWordDefs(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

} // namespace Corvella::Tools::WordDefs
