#pragma once

// Checks a level record the way the game's level builder and game do, plus the crossword rules of the
// generator: a record that passes builds a level with every board word, plays, and shows a proper crossword.

#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/LevelRecord.h"

#include <string>
#include <vector>

namespace Corvella::Tools::LevelGen {

// Every problem found, one text each; empty when the record is sound.
std::vector<std::string> ValidateLevel(const LevelRecord& record);

// The same checks, and the words against the dictionary the level is made from: every board word may be
// shown on a board, every extra word is a playable word, and every common word the wheel spells is a board
// word or an extra word, so that no word a player is likely to try counts as a wrong word.
std::vector<std::string> ValidateLevel(const LevelRecord& record, const Dictionary& dictionary);

// The words of `frequent` (very frequent words, whatever the lists the level was made from say of them) that the
// wheel spells but the level neither shows on its board nor accepts as an extra word, in alphabetical order.
std::vector<std::string> RefusedFrequentWords(const LevelRecord& record, const WordSet& frequent);

// True when every letter of `word` is on the wheel `letters` often enough.
bool IsMadeFrom(const std::string& word, const std::string& letters);

} // namespace Corvella::Tools::LevelGen
