/*
 * Writes packs into temporary folders with PackWriter::Write and reads the files back, so the
 * tests judge what lands on disk rather than what the writer reports. Levels builds the input, and
 * ReadText and ReadJson bring the output back for comparison. The tests cover the split into
 * numbered chunk folders, the clearing away of an earlier run's output, and the inputs that must
 * be refused. The last test needs no disk: it asks PackWriter::RulesFor directly how each
 * difficulty group rates a level number.
 */
#include "tools/levelgen/PackWriter.h"

#include "Fixtures.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Corvella::Tools::LevelGen {
namespace {

namespace fs = std::filesystem;

// Numbers run from 1 without a gap, which Write insists on. The records differ only in their Id,
// so that field alone shows whether a level ended up in the wrong entry.
std::vector<GeneratedLevel> Levels(std::int32_t count) {
    std::vector<GeneratedLevel> levels;
    for (std::int32_t number = 1; number <= count; ++number) {
        GeneratedLevel level;
        level.Number = number;
        level.Record.Id = LevelGenerator::LevelId("en", number);
        level.Record.Letters = "tael";
        level.Record.Rows = 3;
        level.Record.Cols = 4;
        level.Record.Mov = 8;
        // The first word carries a list in its last field and the second carries none, so both
        // states of the optional value go through the round trip.
        level.Record.Ws = {{"tale", false, 0, 0, std::vector<std::int32_t>{0}}, {"tea", true, 0, 0, std::nullopt}};
        level.Record.Dws = {"eat"};
        levels.push_back(level);
    }
    return levels;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The ASSERT macros return without a value and cannot be used in a function that returns one.
    // A file that cannot be opened is therefore recorded as a failure and the function carries on.
    EXPECT_TRUE(file.good()) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    return nlohmann::json::parse(file);
}

TEST(PackWriter, WritesTheBankLayout) {
    Testing::TempDir dir;
    const auto levels = Levels(7);
    PackOptions options;
    // Seven levels at three per chunk give chunks of 1 to 3, 4 to 6 and 7 alone, so the last chunk
    // is a short one.
    options.LevelsPerChunk = 3;
    options.LoopStartLevel = 4;
    PackWriter::Write(dir.Path(), levels, options);

    EXPECT_EQ(ReadJson(dir.Path() / "params.json"), nlohmann::json::parse(R"({"lang":"en","lpc":3,"count":7,"lf":4})"));
    // 7 divided by 3 rounds up to 3, so a fourth folder would mean that an empty chunk was
    // written.
    EXPECT_FALSE(fs::exists(dir.Path() / "chunk_4"));

    // First and last level number of each chunk, indexed by chunk - 1. Change them together with
    // the level count or the chunk size above.
    const std::int32_t firsts[] = {1, 4, 7};
    const std::int32_t lasts[] = {3, 6, 7};
    for (std::int32_t chunk = 1; chunk <= 3; ++chunk) {
        const fs::path folder = dir.Path() / ("chunk_" + std::to_string(chunk));
        EXPECT_TRUE(fs::exists(folder / "meta.json")) << chunk;
        for (const char* group : {"difficulties_a.json", "difficulties_b.json", "difficulties_c.json"}) {
            const auto configs = ReadJson(folder / group).at("levelConfigs");
            // A fatal check, because the loop below derives level numbers from the position in
            // this array. Chunk 3 expects 7 - 7 + 1 = 1 config.
            ASSERT_EQ(static_cast<std::int32_t>(configs.size()), lasts[chunk - 1] - firsts[chunk - 1] + 1);
            for (std::size_t i = 0; i < configs.size(); ++i) {
                const auto& config = configs[i];
                // In chunk 2 the config at i = 1 must be level 4 + 1 = 5, whose source record is
                // levels[4].
                const std::int32_t number = firsts[chunk - 1] + static_cast<std::int32_t>(i);
                EXPECT_EQ(config.at("id").get<std::int32_t>(), number);
                for (const char* member : {"d", "c", "s", "cmlpmt"}) {
                    EXPECT_TRUE(config.at(member).is_number_integer()) << member;
                }
                // The entry each row names is there, and holds the level's record.
                const fs::path entry = folder / "custom.bytes" / config.at("custom").get<std::string>();
                const LevelRecord record = LevelRecord::FromJson(ReadText(entry));
                // Both sides go through ToJson, so the comparison covers the fields that are
                // serialised and does not depend on the spacing of the file.
                EXPECT_EQ(record.ToJson(), levels[static_cast<std::size_t>(number - 1)].Record.ToJson());
            }
        }
        // The three difficulty files name the same entries: the folder holds one per level, not
        // one per level and group.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "custom.bytes")) {
            ++entries;
        }
        EXPECT_EQ(static_cast<std::int32_t>(entries), lasts[chunk - 1] - firsts[chunk - 1] + 1);
    }
}

TEST(PackWriter, ReplacesOnlyWhatAnEarlierRunLeft) {
    Testing::TempDir dir;
    // Two levels fill a single chunk, so nothing would overwrite chunk_9. It can only vanish
    // because Write removes old chunk folders.
    fs::create_directories(dir.Path() / "chunk_9" / "custom.bytes");
    // This name shares the prefix but has no number after it, so clearing by prefix alone would
    // wrongly delete it.
    fs::create_directories(dir.Path() / "chunk_notes");
    std::ofstream(dir.Path() / "notes.txt") << "keep";
    // The old content is not JSON, so the read at the end would throw if it were left in place.
    std::ofstream(dir.Path() / "params.json") << "old";

    PackWriter::Write(dir.Path(), Levels(2), PackOptions{});

    EXPECT_FALSE(fs::exists(dir.Path() / "chunk_9"));
    EXPECT_TRUE(fs::exists(dir.Path() / "chunk_1"));
    EXPECT_TRUE(fs::exists(dir.Path() / "chunk_notes"));
    EXPECT_TRUE(fs::exists(dir.Path() / "notes.txt"));
    EXPECT_EQ(ReadJson(dir.Path() / "params.json").at("count"), 2);
}

TEST(PackWriter, RefusesPacksTheBankCouldNotRead) {
    Testing::TempDir dir;
    PackOptions noChunkSize;
    noChunkSize.LevelsPerChunk = 0;
    PackOptions loopAtTheEnd;
    // With three levels a loop that starts at level 3 is already refused, although that level
    // exists.
    loopAtTheEnd.LoopStartLevel = 3;
    // The numbers become 1, 5, 3, which breaks the unbroken run from 1.
    auto misnumbered = Levels(3);
    misnumbered[1].Number = 5;

    EXPECT_THROW(PackWriter::Write(dir.Path(), {}, PackOptions{}), ArgumentException);
    EXPECT_THROW(PackWriter::Write(dir.Path(), Levels(3), noChunkSize), ArgumentOutOfRangeException);
    EXPECT_THROW(PackWriter::Write(dir.Path(), Levels(3), loopAtTheEnd), ArgumentOutOfRangeException);
    EXPECT_THROW(PackWriter::Write(dir.Path(), misnumbered, PackOptions{}), ArgumentException);
    // All four refusals must come before anything is written, or a rejected call would leave a
    // half-made pack behind.
    EXPECT_FALSE(fs::exists(dir.Path() / "params.json"));

    // A file where the output folder should be.
    std::ofstream(dir.Path() / "file") << "x";
    EXPECT_THROW(PackWriter::Write(dir.Path() / "file", Levels(1), PackOptions{}), IOException);
}

TEST(PackWriter, GroupsRateLevelsDifferently) {
    struct Case {
        std::int32_t number;
        DifficultyGroup group;
        std::int32_t difficulty;
    };
    // The rating follows the level number in a way that depends on the group. In group A, 20 gives
    // 1 and 50 gives 2 while 21 drops back to 0, so a higher number does not mean a harder rating.
    const Case cases[] = {
        {10, DifficultyGroup::A, 0},  {20, DifficultyGroup::A, 1}, {50, DifficultyGroup::A, 2},
        {21, DifficultyGroup::A, 0},  {15, DifficultyGroup::B, 1}, {25, DifficultyGroup::B, 2},
        {5, DifficultyGroup::B, 0},   {20, DifficultyGroup::C, 1}, {30, DifficultyGroup::C, 0},
        {100, DifficultyGroup::C, 1},
    };
    for (const auto& c : cases) {
        // Only the number is filled in, so the expected ratings cannot rest on the letters or
        // words of the record.
        GeneratedLevel level;
        level.Number = c.number;
        const LevelRulesRecord rules = PackWriter::RulesFor(level, "en", c.group);
        EXPECT_EQ(rules.D, c.difficulty) << c.number << " " << PackWriter::DifficultyFileBaseName(c.group);
        EXPECT_EQ(rules.Id, c.number);
        EXPECT_EQ(rules.Custom, LevelGenerator::EntryName("en", c.number));
        // These two only have to be positive, so their exact values can be tuned without touching
        // this test.
        EXPECT_GT(rules.C, 0);
        EXPECT_GT(rules.S, 0);
    }
}

} // namespace
} // namespace Corvella::Tools::LevelGen
