// The en pack generated at build time and shipped with the game (tools/packs), read back from its chunk
// archives as the game reads them and checked with the lists it was made from.

#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/LevelGenCommand.h"
#include "tools/levelgen/LevelRecord.h"
#include "tools/levelgen/LevelValidator.h"

#include "backend/files/ZipArchiveReader.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/StringUtil.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(TILLORA_SHIPPED_DIR) && defined(TILLORA_PACKS_WORDS)

namespace Corvella::Tools::LevelGen {
namespace {

namespace fs = std::filesystem;
using Corvella::ZipArchiveReader;
using LevelBank::ChunkArchiveLimits;

// Copies the bytes one for one, with no change of encoding, because the decoding step below works
// on a string.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Every level record of the pack, in chunk order.
std::vector<LevelRecord> ReadShippedRecords(const fs::path& pack, std::int32_t& levelCount) {
    // If this file cannot be opened the parser gets empty input and throws, so the test fails here
    // and not with a count of zero.
    std::ifstream paramsFile(pack / "params.json");
    const auto params = nlohmann::json::parse(paramsFile);
    levelCount = params.at("count").get<std::int32_t>();
    const auto perChunk = params.at("lpc").get<std::int32_t>();
    std::vector<LevelRecord> records;
    // Goes on while the chunk's first level lies within the count. With 7 levels and 3 per chunk
    // the products 0, 3 and 6 pass and 9 stops the loop, which gives three chunks.
    for (std::int32_t chunk = 1; (chunk - 1) * perChunk < levelCount; ++chunk) {
        std::ifstream file(pack / ("chunk_" + std::to_string(chunk) + ".zip"), std::ios::binary);
        if (!file) {
            // Records the failure and goes on, so that one run names every chunk that has no
            // archive.
            ADD_FAILURE() << "no archive of chunk " << chunk;
            continue;
        }
        const auto archive = ZipArchiveReader::Open(file, ChunkArchiveLimits::MaxChunkArchiveBytes);
        // In the shipped form custom.bytes is itself an archive stored inside the chunk's archive,
        // so it has to be unpacked in memory before the level entries can be listed.
        auto nested = archive->TryReadEntry("custom.bytes", ChunkArchiveLimits::MaxNestedArchiveBytes);
        if (!nested) {
            ADD_FAILURE() << "chunk " << chunk << " has no level records";
            continue;
        }
        const auto levels = ZipArchiveReader::FromBytes(std::move(*nested));
        // Within a chunk the records follow the order of EntryNames, so callers should identify a
        // level by its Id and not by its position.
        for (const auto& name : levels->EntryNames()) {
            const auto bytes = levels->TryReadEntry(name, ChunkArchiveLimits::MaxLevelEntryBytes);
            // The entries are stored encoded. This step has to come before FromJson, which expects
            // plain JSON text.
            const std::string text =
                LevelBank::StringUtil::EncryptDecrypt(Text(bytes.value()), LevelBank::StringUtil::DefaultKey);
            records.push_back(LevelRecord::FromJson(text));
        }
    }
    return records;
}

TEST(ShippedLevelPack, EveryLevelPassesTheValidatorWithTheListsItWasMadeFrom) {
    std::int32_t levelCount = 0;
    const auto records = ReadShippedRecords(fs::path(TILLORA_SHIPPED_DIR) / "banks" / "en", levelCount);
    ASSERT_GE(levelCount, 1);
    // Without this check a chunk that could not be read would only shorten the list, and the loop
    // below would pass over the levels that are left.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(levelCount));

    // Uses the generator's own argument parsing and list loading, so the dictionary here is put
    // together the way the generator does it. The output folder is only a placeholder argument,
    // since no pack is written.
    const LevelGenArguments arguments = ParseLevelGenArguments({"--out", "unused", "--words", TILLORA_PACKS_WORDS},
                                                               fs::path(TILLORA_RESOURCES_DIR) / "levelgen");
    const Dictionary dictionary = LoadDictionary(arguments);
    std::int32_t failing = 0;
    for (const auto& record : records) {
        const auto problems = ValidateLevel(record, dictionary);
        // Counts levels, not problems: a level with three problems adds 1 here and three messages
        // below.
        failing += problems.empty() ? 0 : 1;
        for (const auto& problem : problems) {
            ADD_FAILURE() << record.Id << " (" << record.Letters << "): " << problem;
        }
    }
    EXPECT_EQ(failing, 0) << "of " << records.size() << " levels";
}

// Players try the most frequent words first: no shipped level may count one its wheel spells as wrong.
TEST(ShippedLevelPack, EveryLevelAcceptsEveryFrequentWordItsWheelSpells) {
    std::int32_t levelCount = 0;
    const auto records = ReadShippedRecords(fs::path(TILLORA_SHIPPED_DIR) / "banks" / "en", levelCount);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(levelCount));
    std::ifstream file(fs::path(TILLORA_RESOURCES_DIR) / "levelgen" / "frequent_words.txt");
    ASSERT_TRUE(file.good());
    const WordSet frequent = ReadWordSet(file);
    // A floor for the list itself. With an empty or cut-off list there would be few words to
    // refuse and the test would pass without proving much.
    ASSERT_GE(frequent.size(), 300u);
    for (const auto& record : records) {
        // Each refused word is reported with its level and letters, so one run shows every level
        // that needs attention.
        for (const auto& word : RefusedFrequentWords(record, frequent)) {
            ADD_FAILURE() << record.Id << " (" << record.Letters << ") refuses \"" << word << "\"";
        }
    }
}

} // namespace
} // namespace Corvella::Tools::LevelGen

#endif
