#pragma once

// Checks a level record the way the game's level builder and game do, plus the crossword rules of the
// generator: a record that passes builds a level with every board word, plays, and shows a proper crossword.

#include "tools/levelgen/LevelRecord.h"

#include <string>
#include <vector>

namespace Corvella::Tools::LevelGen {

// Every problem found, one text each; empty when the record is sound.
std::vector<std::string> ValidateLevel(const LevelRecord& record);

// True when every letter of `word` is on the wheel `letters` often enough.
bool IsMadeFrom(const std::string& word, const std::string& letters);

} // namespace Corvella::Tools::LevelGen
