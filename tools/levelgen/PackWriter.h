#pragma once

// Writes a generated pack as plain files in the level bank's layout, ready for the chunk packer:
//   params.json
//   chunk_<n>/meta.json
//   chunk_<n>/difficulties_a.json, difficulties_b.json, difficulties_c.json
//   chunk_<n>/custom.bytes/<entry>        one plain level record per level
// The packer zips chunk_<n> into "chunk_<n>.zip", and the custom.bytes folder into the nested "custom.bytes"
// archive, scrambling each level entry on the way.

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelRecord.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Corvella::Tools::LevelGen {

enum class DifficultyGroup : std::int32_t { A = 0, B = 1, C = 2 };

struct PackOptions {
    std::string Language = "en";
    std::int32_t LevelsPerChunk = 50;
    // The level the sequence starts again from after the last one; 0 for none. Must be below the level count.
    std::int32_t LoopStartLevel = 0;
};

class PackWriter {
public:
    // The rules row of a level for one difficulty group: group B marks more levels hard than A, group C fewer.
    static LevelRulesRecord RulesFor(const GeneratedLevel& level, const std::string& language, DifficultyGroup group);
    // "difficulties_a" / "difficulties_b" / "difficulties_c".
    static std::string DifficultyFileBaseName(DifficultyGroup group);
    static nlohmann::ordered_json ParamsJson(const PackOptions& options, std::int32_t levelCount);

    // Writes the pack below `out`, replacing a params.json and chunk_<n> folders left by an earlier run.
    // Bad options fail with an ArgumentException, file errors with an IOException.
    static void Write(const std::filesystem::path& out, const std::vector<GeneratedLevel>& levels,
                      const PackOptions& options);
};

} // namespace Corvella::Tools::LevelGen
