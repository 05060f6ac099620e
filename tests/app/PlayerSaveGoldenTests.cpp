// A player save as the game writes it: the profile's save object (the "player" member) holding the word
// game's feature state, itself holding a saved level in progress, then the save time; the text is byte for
// byte the golden file.

#include "app/PlayerSaveBridge.h"
#include "player/profile/ProfileTestSupport.h"
#include "puzzle/serialization/SavedGameFixture.h"
#include "support/ScratchFolder.h"

#include "framework/json/FieldBasedJson.h"
#include "player/record/PlayerTime.h"
#include "player/tools/AppTools.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/game/WordGameFeatureState.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::App {
namespace {

using namespace Tillora;

TEST(PlayerSaveGolden, ThePlayerSaveIsWrittenByteForByteAsTheGoldenFile) {
    Tillora::Testing::ProfileFixture f;
    f.profile->Initialize(f.record);
    f.record->Features().SetState("Notes", R"({"text":"it's \"quoted\"","n":2})");

    // The word game's state as the game stores it: a main level in progress and a daily chase without one.
    auto played = WordPuzzle::Serialization::Testing::MakePlayedGame();
    auto plugins = WordPuzzle::Serialization::Testing::TestPluginSerializer();
    WordGameFeatureState state;
    state.currentBackgroundItemId = 2;
    state.levels = std::vector<WordGameFeatureLevelSave>{
        {LevelType::Main, WordPuzzle::Serialization::Testing::Save(*played.game, *plugins)},
        {LevelType::DailyChase, std::nullopt}};
    f.record->Features().SetState(WordGameFeature::Tag, Json::FieldBased::ToJson(state));

    // The save file's members as the save manager gathers them: the player, then the save time.
    PlayerSaveBridge bridge;
    std::shared_ptr<Player> profile(f.profile.get(), [](Player*) {});
    bridge.SetPlayer(profile);
    JsonTreeMap tree;
    tree["player"] = bridge.Save(nullptr);
    tree["ts"] = PlayerTime::ToTicks(f.clock->UtcNow());
    std::string written;
    AppTools::ToJsonStringBuilder(tree, written);

    const std::string golden =
        Corvella::Testing::ReadBytes(std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "golden" / "player_save.json");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden) << "written:\n" << written;
}

} // namespace
} // namespace Corvella::App
