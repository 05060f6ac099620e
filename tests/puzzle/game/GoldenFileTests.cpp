// Files the game writes, byte for byte as their golden files: a settings file of the word game (the "wordGame"
// data set: settings rows, backgrounds, beetle campaigns with raw reward values, revealed letters) read into
// its record and written again, and a saved level in progress with the level's own plugins and their states.

#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/game/WordGameConfig.h"

#include "support/ScratchFolder.h"

#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

std::filesystem::path Golden(const char* name) {
    return std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "golden" / name;
}

TEST(SettingsFileGolden, TheWordGameSettingsAreWrittenByteForByteAsTheGoldenFile) {
    const std::string source = Corvella::Testing::ReadBytes(Golden("word_game_settings.json"));
    ASSERT_FALSE(source.empty());
    const std::string golden = Corvella::Testing::ReadBytes(Golden("word_game_settings_written.json"));
    ASSERT_FALSE(golden.empty());

    const std::string written = Json::FieldBased::ToJson(Json::FieldBased::FromJson<WordGameConfig>(source));
    EXPECT_EQ(written, golden) << "written:\n" << written;
    EXPECT_EQ(Json::FieldBased::ToJson(Json::FieldBased::FromJson<WordGameConfig>(golden)), golden);
}

TEST(SavedGameGolden, ALevelInProgressWithTheLevelPluginsIsWrittenByteForByteAsTheGoldenFile) {
    auto services = std::make_shared<PluginServices>();
    auto game = WordPuzzle::WordPuzzleGame::Create(LevelOf(GardenRecord()), NewLevelPlugins(*services, false),
                                                   "game-garden", std::make_shared<SeededRandom>(11), services->clock);
    game->Start(0);
    // A found word, a crossing word, an extra word, a repeat, a wrong word and one of two units.
    for (const char* word : {"garden", "grape", "tea", "garden", "xyz", "ab", "ant"}) {
        services->clock->Advance(std::chrono::seconds(3));
        game->PlayWord(word);
    }
    const std::string written = SaveText(*services, *game);
    const std::string golden = Corvella::Testing::ReadBytes(Golden("saved_game_with_level_plugins.json"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden) << "written:\n" << written;
    EXPECT_EQ(SaveText(*services, *RestoreGame(*services, golden)), golden);
}

} // namespace
} // namespace Corvella::Tillora::Testing
