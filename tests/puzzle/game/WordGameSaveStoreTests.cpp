/*
 * Tests WordGameSaveStore on its own, with its surroundings replaced by callbacks and test
 * services. A played game goes in through SaveState, is kept as text per level type and comes back
 * through TryRestoreLevel. The saving switch and the store counter live in the fixture, so a test
 * can turn saving off midway and see which calls ask for persistence.
 */
#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/game/WordGameSaveStore.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

class WordGameSaveStoreTest : public ::testing::Test {
protected:
    WordGameSaveStoreTest() {
        WordGameSaveStore::Options options;
        // Reads the flag at each call, so flipping usingSaves takes effect at once on the existing
        // store.
        options.IsUsingSaves = [this] { return usingSaves; };
        options.StoreState = [this] { ++stores; };
        options.PluginSerializer = services->Serializer();
        options.Logger = services->logger;
        options.Random = std::make_shared<SeededRandom>(9);
        options.Clock = services->clock;
        store = std::make_shared<WordGameSaveStore>(std::move(options));
    }

    std::shared_ptr<WordPuzzle::WordPuzzleGame> PlayedGame() {
        auto game = NewGame(*services, NewLevelPlugins(*services, false));
        game->Start(0);
        game->PlayWord("cat");
        return game;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : services->logs->Entries()) {
            if (entry.Level == Logging::LogLevel::Error) {
                errors.push_back(entry.Message);
            }
        }
        return errors;
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<WordGameSaveStore> store;
    bool usingSaves = true;
    int stores = 0;
};

TEST_F(WordGameSaveStoreTest, SaveAndRestore_GivesTheSameGame) {
    auto game = PlayedGame();
    store->SaveState(LevelType::Main, *game);
    EXPECT_EQ(stores, 1);
    EXPECT_TRUE(store->HasSave(LevelType::Main));
    EXPECT_FALSE(store->HasSave(LevelType::Saga));

    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    ASSERT_TRUE(store->TryRestoreLevel(LevelType::Main, restored));
    EXPECT_EQ(restored->Grid().ToString(), game->Grid().ToString());
    // One word was played before saving, so the turn count has to come back as 1.
    EXPECT_EQ(restored->TurnId(), 1);
    EXPECT_EQ(PluginIds(*restored), PluginIds(*game));
    // The clock is not part of the saved game; the restored one receives the store's own clock
    // object.
    EXPECT_EQ(restored->Clock(), services->clock);
}

TEST_F(WordGameSaveStoreTest, WhileSavingIsOff_NothingIsSavedAndAnOldSaveIsDeletedAtRestore) {
    auto game = PlayedGame();
    store->SaveState(LevelType::Main, *game);
    usingSaves = false;
    game->PlayWord("top");
    store->SaveState(LevelType::Main, *game);
    // The second save is ignored and requests no persistence. The first entry is still held, but
    // HasSave hides it while saving is off.
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(store->HasSave(LevelType::Main));

    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    EXPECT_FALSE(store->TryRestoreLevel(LevelType::Main, restored));
    EXPECT_EQ(stores, 2);
    // Saving is switched on again so that HasSave no longer answers false merely because of the
    // switch; now it shows that the entry is really gone.
    usingSaves = true;
    EXPECT_FALSE(store->HasSave(LevelType::Main));
}

TEST_F(WordGameSaveStoreTest, ABrokenSaveIsLoggedAndDropped) {
    const std::string broken[] = {
        "{not json",
        R"({"id":"x"})",                                       // no level
        R"({"id":"x","plugins":{"plugins":[{"id":"Nope"}]}})", // and an unknown plugin
    };
    for (const auto& text : broken) {
        store->SetLevels({{LevelType::DailyChase, text}});
        // Taken after SetLevels, so the check below counts only the store request caused by
        // dropping the save.
        const int before = stores;
        std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;

        EXPECT_FALSE(store->TryRestoreLevel(LevelType::DailyChase, restored)) << text;
        EXPECT_EQ(restored, nullptr);
        EXPECT_TRUE(store->GetLevels().empty());
        EXPECT_EQ(stores, before + 1);
    }
    // One error for each of the three texts, with the same message whatever the cause.
    EXPECT_EQ(Errors(), std::vector<std::string>(3, "Unable to load save for levelType = DailyChase"));
}

TEST_F(WordGameSaveStoreTest, Levels_KeepMapOrderAndTheFirstOfATypeWins) {
    // The second Saga entry is dropped in favour of "s1", and the order stays as given, not sorted
    // by level type: Saga is written as 2 and still precedes Main, written as 0.
    store->SetLevels({{LevelType::Saga, "s1"}, {LevelType::Main, "m1"}, {LevelType::Saga, "s2"}});
    EXPECT_EQ(store->GetLevels(),
              (std::vector<WordGameFeatureLevelSave>{{LevelType::Saga, "s1"}, {LevelType::Main, "m1"}}));
    EXPECT_EQ(Json::DefaultSettings::ToJson(store->GetLevels()),
              R"([{"levelType":2,"state":"s1"},{"levelType":0,"state":"m1"}])");

    auto game = PlayedGame();
    store->SaveState(LevelType::Saga, *game); // replaces in place
    store->DeleteSave(LevelType::Main);
    const auto levels = store->GetLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].levelType, LevelType::Saga);
    // The text of the entry is now that of the played game, and deleting Main left this entry
    // alone.
    EXPECT_NE(levels[0].state, "s1");
}

} // namespace
} // namespace Corvella::Tillora::Testing
