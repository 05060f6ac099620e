#pragma once

// Makes a pack of levels in rising difficulty from a dictionary: per level a letter wheel, the words it
// makes, a crossword of some of the words that may be shown on a board, and as extra words every other
// common word the wheel makes and some of its rarer words.

#include "framework/core/Random.h"
#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/LevelRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tools::LevelGen {

// What one level asks for, from its place in the pack.
struct LevelPlan {
    std::int32_t Letters = 4; // letters on the wheel
    // Fewest different letters on the wheel: a repeated letter leaves fewer to choose from, so wheels take
    // at most one letter twice in the first half of their share of the pack, and none in the second.
    std::int32_t DistinctLetters = 3;
    std::int32_t Words = 3;    // board words wanted
    std::int32_t MinWords = 3; // fewest board words accepted when the wheel makes too few
    // Rarer words are added to the extra words while there are fewer than this (from 40 down to 16); the
    // common words the wheel spells are always listed, also past it.
    std::int32_t MaxExtras = 40;
    std::int32_t SpareMoves = 10; // moves beyond one per board word
};

struct LevelGeneratorOptions {
    std::string Language = "en";
    std::int32_t Count = 300;
    // Levels up to this number show the first letter of their longest word at the start.
    std::int32_t HintedLevels = 10;
    // Wheels tried per level before it settles for fewer board words.
    std::int32_t WheelTries = 300;
};

struct GeneratedLevel {
    std::int32_t Number = 0; // 1-based place in the pack
    LevelRecord Record;
};

class LevelGenerator {
public:
    LevelGenerator(const Dictionary& dictionary, LevelGeneratorOptions options);

    // The plan of level `number` (1-based) in a pack of `count` levels: wheels grow from 4 to 7 letters
    // and boards from 3 to 10 words, while the rarer extra words and the spare moves shrink.
    static LevelPlan PlanFor(std::int32_t number, std::int32_t count);

    // All levels of the pack, in order. The same dictionary, options and seed give the same levels.
    // Fails with an InvalidOperationException when the dictionary cannot fill a level.
    std::vector<GeneratedLevel> Generate(IRandom& random) const;

    // The level id and the name of its entry in a chunk's level archive.
    static std::string LevelId(const std::string& language, std::int32_t number);
    static std::string EntryName(const std::string& language, std::int32_t number);

private:
    const Dictionary& dictionary_;
    LevelGeneratorOptions options_;
};

} // namespace Corvella::Tools::LevelGen
