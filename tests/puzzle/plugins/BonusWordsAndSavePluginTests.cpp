/*
 * Checks two plugins against recording fakes: one reports extra words to the bonus word service,
 * the other saves a level as it is played. Most tests play words through the game, whose moves
 * reach the plugins, and call the setup and end hooks directly on the plugin the fixture kept. The
 * fakes append each call to a list, so the checks cover order and absence as well as content. The
 * hooks get a null board here, so in these cases the plugins must manage without one.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/HasItemComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Tillora::Testing {
namespace {

class BonusWordsPluginTest : public ::testing::Test {
protected:
    // Keeps the plugin in the fixture as well as in the game, so that a test can call its hooks
    // itself.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> Start() {
        plugin = std::make_shared<WordPuzzleBonusWordsPlugin>(services->ServiceProvider());
        auto game = NewGame(*services, {plugin});
        game->Start(0);
        return game;
    }
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<WordPuzzleBonusWordsPlugin> plugin;
};

// Four plays give two reports. The first "act" is added, the repeat fails as "already", and the
// board words "cat" and "top" are not reported at all.
TEST_F(BonusWordsPluginTest, ExtraWordsCountOnlyWhileABoardWordOfTheirLengthIsHidden) {
    auto game = Start();
    game->PlayWord("act"); // "cat" and "top" (3 letters) are hidden
    game->PlayWord("act"); // again
    game->PlayWord("cat");
    game->PlayWord("top");

    EXPECT_EQ(services->bonusWords->calls, (std::vector<std::string>{
                                               "add act WordGame/word_selected",
                                               "failed act already WordGame/word_selected",
                                           }));
}

// "tops" is the only board word with four letters, so once it is found "post" fails even though it
// was not played before, which is what "new" tells apart from "already". "act" still counts,
// because "cat" has its length and is hidden.
TEST_F(BonusWordsPluginTest, AnExtraWordWithNoHiddenWordOfItsLengthFails) {
    // "cat" across, "tops" down; the extra words "post" (4 letters) and "act" (3).
    const auto record = Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
        R"({"id":"b","letters":"catops","rows":4,"cols":3,"mov":20,"dws":["post","act"],)"
        R"("ws":[{"w":"cat","v":false,"row":0,"col":0},{"w":"tops","v":true,"row":0,"col":2}]})");
    // Built by hand because this test needs its own record and its own extra words, which NewGame
    // takes no argument for.
    auto game = WordPuzzle::WordPuzzleGame::Create(
        WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record, Globalization::Culture::Get("en")),
        {std::make_shared<WordPuzzleBonusWordsPlugin>(services->ServiceProvider())}, "g",
        std::make_shared<SeededRandom>(1), services->clock);
    game->Start(0);

    // Must come first: while "tops" is hidden, "post" would have a hidden word of its length. It
    // also opens the t it shares with "cat", yet "cat" still counts as hidden.
    game->PlayWord("tops");
    game->PlayWord("post"); // only "cat" (3 letters) is hidden
    game->PlayWord("act");

    EXPECT_EQ(services->bonusWords->calls, (std::vector<std::string>{
                                               "failed post new WordGame/word_selected",
                                               "add act WordGame/word_selected",
                                           }));
}

TEST_F(BonusWordsPluginTest, BoardSetupHandsOverFoundExtraWordsAndTheLevelEndClearsThem) {
    auto game = Start();
    game->PlayWord("opt");
    game->PlayWord("act");
    // Drops the reports of the two plays, so that only calls made by the hooks remain.
    services->bonusWords->calls.clear();

    plugin->OnBoardSetup(*game, nullptr);
    plugin->OnLevelQuit(*game, nullptr, game->Funnel());
    plugin->OnLevelComplete(*game, nullptr, game->Funnel());
    // From here the campaign is off and the same hooks must stay silent. Five hook calls therefore
    // leave three entries: one reset with the words in the order they were found, and one clear
    // each for quit and completion.
    services->bonusWords->running = false;
    plugin->OnBoardSetup(*game, nullptr);
    plugin->OnLevelQuit(*game, nullptr, game->Funnel());

    EXPECT_EQ(services->bonusWords->calls, (std::vector<std::string>{"reset: opt act", "clear", "clear"}));
}

// Playing "act" would be reported as an added word if the campaign were running.
TEST(BonusWordsPlugin, WithoutCampaignNothingIsReported) {
    auto services = std::make_shared<PluginServices>();
    services->bonusWords->running = false;
    auto game = NewGame(*services, {std::make_shared<WordPuzzleBonusWordsPlugin>(services->ServiceProvider())});
    game->Start(0);
    game->PlayWord("act");
    EXPECT_TRUE(services->bonusWords->calls.empty());
}

class SavePluginTest : public ::testing::Test {
protected:
    // An empty state stands for a new level, a given one for a level read back from a save. The
    // config plugin makes it a Saga level, and that type is the key under which the tests look for
    // the save. Each call replaces the save plugin held by the fixture.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> NewSavedGame(std::optional<WordPuzzleGameSavePlugin::State> state) {
        services->Serializer();
        save = std::make_shared<WordPuzzleGameSavePlugin>(services->saves, state);
        return NewGame(*services, {std::make_shared<WordPuzzleLevelConfigPlugin>(
                                       services->PlayerInventory(),
                                       WordPuzzleLevelConfigPlugin::State{LevelType::Saga, 7, 1, 1, 1, 0}),
                                   save});
    }
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<WordPuzzleGameSavePlugin> save;
};

TEST_F(SavePluginTest, SavesOnBoardChangesAndExtraWordsAndDeletesAtTheEnd) {
    auto game = NewSavedGame(std::nullopt);
    game->Start(0); // no item on the board: nothing saved
    EXPECT_TRUE(services->saves->history.empty());

    // A move is saved when it changes something worth keeping, so each word is played twice to
    // show that the repeat adds no save.
    const std::pair<const char*, bool> moves[] = {
        {"zzz", false}, // wrong word
        {"act", true},  // extra word
        {"act", false}, // extra word again
        {"cat", true},  // board word
        {"cat", false}, // already found
        {"ca", false},  // too short: not recorded
    };
    for (const auto& [word, saved] : moves) {
        // Compares growth and not the total, so a failure points at the word that caused it.
        const auto before = services->saves->history.size();
        game->PlayWord(word);
        EXPECT_EQ(services->saves->history.size() - before, saved ? 1u : 0u) << word;
    }
    ASSERT_TRUE(services->saves->saves.contains(LevelType::Saga));

    save->OnLevelQuit(*game, nullptr, game->Funnel());
    // Two saves come from the moves and the third from quitting, so leaving a level keeps its
    // progress.
    EXPECT_EQ(services->saves->history.size(), 3u);
    // Completion has to be tested last, since it removes the stored level that the steps before
    // rely on.
    save->OnLevelComplete(*game, nullptr, game->Funnel());
    EXPECT_EQ(services->saves->history.back(), "deleted");
    EXPECT_FALSE(services->saves->saves.contains(LevelType::Saga));
}

TEST_F(SavePluginTest, ANewLevelWithAnItemIsSavedAtItsStart) {
    auto game = NewSavedGame(std::nullopt);
    // The item must be on the grid before Start, because the decision to save a new level is made
    // there. Without an item, as in the test above, the start saves nothing.
    game->Grid()[0].AddComponent(std::make_shared<HasItemComponent>());
    game->Start(0);
    EXPECT_EQ(services->saves->history.size(), 1u);
}

TEST_F(SavePluginTest, GenerationCountsRestores) {
    auto game = NewSavedGame(std::nullopt);
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*game), 0);
    EXPECT_FALSE(WordPuzzleGameSaveExtensions::IsGameRestored(*game));

    // The stored generation goes up by one when the plugin is built from it, so 1 becomes 2. A new
    // level has 0, and a level counts as restored only above that.
    auto twice = NewSavedGame(WordPuzzleGameSavePlugin::State{1});
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*twice), 2);
    EXPECT_TRUE(WordPuzzleGameSaveExtensions::IsGameRestored(*twice));

    // A generation at the largest value stays there instead of turning negative (a level never restored).
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    auto damaged = NewSavedGame(WordPuzzleGameSavePlugin::State{Max});
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*damaged), Max);
    EXPECT_TRUE(WordPuzzleGameSaveExtensions::IsGameRestored(*damaged));

    // Without the save plugin the generation is -1, which keeps such a game apart from a new level
    // at 0; neither counts as restored.
    auto unsaved = NewGame(*services, {});
    EXPECT_FALSE(WordPuzzleGameSaveExtensions::IsSavingEnabled(*unsaved));
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*unsaved), -1);
    EXPECT_FALSE(WordPuzzleGameSaveExtensions::IsGameRestored(*unsaved));
}

} // namespace
} // namespace Corvella::Tillora::Testing
