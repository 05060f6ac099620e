/*
 * Turns a numbered list of generated levels into a folder tree of JSON files split into chunks.
 * Write checks its arguments, clears old chunk folders, writes the parameters, and then fills one
 * chunk folder after another. RulesFor supplies the rows of the difficulty files, with rewards
 * that follow from the level's number and group. Those rows and the level files take their entry
 * names from the same LevelGenerator function, which is what ties a row to its level.
 */
#include "tools/levelgen/PackWriter.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <system_error>

namespace Corvella::Tools::LevelGen {

namespace fs = std::filesystem;

namespace {

constexpr DifficultyGroup Groups[] = {DifficultyGroup::A, DifficultyGroup::B, DifficultyGroup::C};

// Binary mode keeps "\n" as one byte on every platform. The stream is closed before it is tested
// because buffered text may only reach the disk then, and a full disk would otherwise go
// unnoticed.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        throw IOException("Unable to write " + path.string() + ".");
    }
}

// A folder that already exists is accepted; the second test catches a path that is not a folder
// afterwards.
void MakeDirectory(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error || !fs::is_directory(path)) {
        throw IOException("Unable to create the folder " + path.string() + ": " + error.message());
    }
}

// Difficulty for a level's place in the pack: every tenth level is hard and every fiftieth extreme in group
// A; group B doubles both, group C has only a hard level every twentieth. The first ten levels stay normal.
std::int32_t DifficultyFor(std::int32_t number, DifficultyGroup group) {
    // Without this test level 10 would be hard in group A, and levels 5 and 10 in group B.
    if (number <= 10) {
        return 0;
    }
    switch (group) {
    case DifficultyGroup::B:
        // The larger step is tested first because its multiples are also multiples of the smaller
        // one: level 25 gives 2, level 15 gives 1 and level 16 gives 0.
        return number % 25 == 0 ? 2 : number % 5 == 0 ? 1 : 0;
    case DifficultyGroup::C:
        return number % 20 == 0 ? 1 : 0;
    case DifficultyGroup::A:
    default:
        return number % 50 == 0 ? 2 : number % 10 == 0 ? 1 : 0;
    }
}

} // namespace

std::string PackWriter::DifficultyFileBaseName(DifficultyGroup group) {
    switch (group) {
    case DifficultyGroup::B:
        return "difficulties_b";
    case DifficultyGroup::C:
        return "difficulties_c";
    case DifficultyGroup::A:
    default:
        return "difficulties_a";
    }
}

// Rewards grow with the difficulty: 0 pays 10 coins and 1 shovel, 1 pays 15 and 2, 2 pays 20 and
// 3. The same level can therefore pay differently in two groups.
LevelRulesRecord PackWriter::RulesFor(const GeneratedLevel& level, const std::string& language, DifficultyGroup group) {
    LevelRulesRecord rules;
    rules.Id = level.Number;
    rules.Custom = LevelGenerator::EntryName(language, level.Number);
    rules.D = DifficultyFor(level.Number, group);
    rules.C = 10 + 5 * rules.D;
    rules.S = 1 + rules.D;
    rules.Cmlpmt = 0;
    return rules;
}

nlohmann::ordered_json PackWriter::ParamsJson(const PackOptions& options, std::int32_t levelCount) {
    nlohmann::ordered_json params;
    params["lang"] = options.Language;
    params["lpc"] = options.LevelsPerChunk;
    params["count"] = levelCount;
    params["lf"] = options.LoopStartLevel;
    return params;
}

// All argument checks come before the first change on disk, so a call refused for its arguments
// leaves an earlier pack as it was. A file error later on can leave the pack partly written.
void PackWriter::Write(const fs::path& out, const std::vector<GeneratedLevel>& levels, const PackOptions& options) {
    if (levels.empty()) {
        throw ArgumentException("The pack has no levels.", "levels");
    }
    if (options.LevelsPerChunk < 1) {
        throw ArgumentOutOfRangeException("options.LevelsPerChunk", "A chunk holds at least one level.");
    }
    const auto count = static_cast<std::int32_t>(levels.size());
    // In a pack of 30 levels the highest start accepted is 29; a pack of one level accepts 0 but
    // not 1.
    if (options.LoopStartLevel >= count) {
        throw ArgumentOutOfRangeException("options.LoopStartLevel", "The loop must start before the last level.");
    }
    // The code below finds level n at index n - 1 and names files by number, so gaps or another
    // order would pair rules and records wrongly.
    for (std::int32_t i = 0; i < count; ++i) {
        if (levels[static_cast<std::size_t>(i)].Number != i + 1) {
            throw ArgumentException("Levels must be numbered 1, 2, ... in order.", "levels");
        }
    }

    MakeDirectory(out);
    // Clear what an earlier run left, and only that: params.json and the chunk_<n> folders.
    static const std::regex chunkFolder("chunk_[0-9]+");
    std::error_code error;
    // The folders are collected first and removed afterwards, since removing entries during the
    // walk could disturb it.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(out, error)) {
        if (entry.is_directory() && std::regex_match(entry.path().filename().string(), chunkFolder)) {
            stale.push_back(entry.path());
        }
    }
    for (const auto& path : stale) {
        // Once something has failed nothing more is removed, because a later successful removal
        // would reset the error and hide the failure.
        if (!error) {
            fs::remove_all(path, error);
        }
    }
    if (error) {
        throw IOException("Unable to clear the earlier output in " + out.string() + ": " + error.message());
    }

    WriteText(out / "params.json", ParamsJson(options, count).dump(2) + "\n");

    // Rounds up so that a short last chunk is kept: 120 levels at 50 a chunk give (120 + 49) / 50
    // = 3 chunks, and the third runs from 101 to min(120, 150) = 120.
    const std::int32_t chunks = (count + options.LevelsPerChunk - 1) / options.LevelsPerChunk;
    for (std::int32_t chunk = 1; chunk <= chunks; ++chunk) {
        const std::int32_t first = (chunk - 1) * options.LevelsPerChunk + 1;
        const std::int32_t last = std::min(count, chunk * options.LevelsPerChunk);
        const fs::path folder = out / ("chunk_" + std::to_string(chunk));
        const fs::path entries = folder / "custom.bytes";
        // This also creates the chunk folder above it, so it has to come before meta.json is
        // written.
        MakeDirectory(entries);

        nlohmann::ordered_json meta;
        meta["lang"] = options.Language;
        meta["chunk"] = chunk;
        meta["first"] = first;
        meta["last"] = last;
        WriteText(folder / "meta.json", meta.dump(2) + "\n");

        for (const DifficultyGroup group : Groups) {
            nlohmann::ordered_json configs = nlohmann::ordered_json::array();
            for (std::int32_t number = first; number <= last; ++number) {
                configs.push_back(
                    RulesFor(levels[static_cast<std::size_t>(number - 1)], options.Language, group).ToJson());
            }
            nlohmann::ordered_json file;
            file["levelConfigs"] = std::move(configs);
            WriteText(folder / (DifficultyFileBaseName(group) + ".json"), file.dump(2) + "\n");
        }
        for (std::int32_t number = first; number <= last; ++number) {
            WriteText(entries / LevelGenerator::EntryName(options.Language, number),
                      levels[static_cast<std::size_t>(number - 1)].Record.ToJson());
        }
    }
}

} // namespace Corvella::Tools::LevelGen
