#pragma once

// The levelgen command line:
//   levelgen --out <dir> [--words <file>] [--lang en] [--count 300] [--seed 1] [--per-chunk 50]
//            [--loop-start <level>] [--blocked <file>] [--non-words <file>] [--common-words <file>]
//            [--off-board <file>] [--frequent <file>]

#include "tools/levelgen/Dictionary.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Corvella::Tools::LevelGen {

struct LevelGenArguments {
    std::filesystem::path Words = "/usr/share/dict/american-english";
    std::filesystem::path Out;
    std::string Language = "en";
    std::int32_t Count = 300;
    std::uint64_t Seed = 1;
    std::int32_t LevelsPerChunk = 50;
    // -1: half way through the pack (no loop for packs of one or two levels).
    std::int32_t LoopStartLevel = -1;
    std::filesystem::path Blocked;
    std::filesystem::path NonWords;
    std::filesystem::path CommonWords;
    std::filesystem::path OffBoard;
    // Very frequent words: a level whose wheel spells one and does not accept it fails the run.
    std::filesystem::path Frequent;
};

// Reads the arguments (without the program name); fails with an ArgumentException naming the option.
// `dataDir` holds the default blocked-word, non-word, common-word, off-board and frequent-word lists.
LevelGenArguments ParseLevelGenArguments(const std::vector<std::string>& args, const std::filesystem::path& dataDir);

// The word list with the lists the arguments name; a file that cannot be read fails with an IOException.
Dictionary LoadDictionary(const LevelGenArguments& arguments);

// Runs the tool: 0 on success, 1 when the pack could not be made, 2 for bad arguments.
int RunLevelGen(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                std::ostream& err);

} // namespace Corvella::Tools::LevelGen
