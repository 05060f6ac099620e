// The level screen's puzzle: a new game with the fixed plugin order, a saved game resumed or rejected, the
// level loaded by type, the pre-revealed letters, the game id and the "SyncModel" plugin's word messages.

#include "LevelTestSupport.h"

#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Difference = WordGamePuzzleLoader::SaveAndRealLevelDifference;
using WordPuzzle::WordPuzzleGame;

using Ids = std::vector<std::string>;

// Most tests follow one path: the loader builds a game, a played word makes the "Save" plugin
// store it, and a second load resumes or rejects that save after the test has changed the world.
class WordGamePuzzleLoaderTest : public ::testing::Test {
protected:
    // Stand-ins for the plugins of the in-level features; "LevelRush" has none, as in the game today. Only the
    // daily chase's has a serializer entry here, so the others stay out of levels that are saved.
    WordGameLevelPlugins::Factories FeaturePlugins() {
        WordGameLevelPlugins::Factories factories;
        for (const char* id : {"Beetle", "InGameRewards", "Collections", "SeasonalQuest", "BubbleGift"}) {
            // The lambda copies the pointer and not the text. That holds because the ids are
            // string literals, which last as long as the program.
            factories[id] = [id] { return std::make_shared<StandInPlugin>(id); };
        }
        // Captures the fixture, so the campaign id is read when a plugin is made and not when the
        // factory is. The test that changes the campaign depends on this.
        factories["DailyChase"] = [this] {
            return std::make_shared<FakeDailyChasePlugin>(world.dailyChase, world.dailyChase->campaignId);
        };
        return factories;
    }

    // Starts the game and plays its first word, which the "Save" plugin stores.
    static void PlayFirstWord(WordPuzzleGame& game) {
        game.Start(0);
        TilloraPuzzlePluginHooks::OnBoardSetup(game, nullptr);
        const auto words = game.Level().Words().ToVector();
        // A fatal assertion works only in a function returning void and leaves just this helper,
        // not the test that called it.
        ASSERT_FALSE(words.empty());
        game.PlayWord(words.front()->WordStr());
    }

    // The check for a save guards the resume and reject tests: without a stored game they would
    // get a new game and compare the wrong thing.
    std::shared_ptr<WordPuzzleGame> NewGameWithSave(LevelType type = LevelType::Main, std::int32_t level = 1) {
        auto game = Await(loader->GetLevelData(type, level));
        PlayFirstWord(*game);
        EXPECT_TRUE(world.feature->HasSave(type));
        return game;
    }

    WordGameLevelPlugins::Factories DailyChasePlugin() {
        auto factories = FeaturePlugins();
        return {{"DailyChase", factories.at("DailyChase")}};
    }

    // The world must stay declared before the loader, which is initialised from it, and it is then
    // also destroyed after the loader.
    LevelWorld world;
    std::shared_ptr<WordGamePuzzleLoader> loader = world.Loader(DailyChasePlugin());
};

// Daily-chase mode, a running campaign and allowed saves are varied here against the exact list of
// plugin ids.
struct OrderCase {
    const char* name;
    bool dailyChaseActive;
    bool campaignRunning;
    bool saves;
    Ids expected;
};

TEST_F(WordGamePuzzleLoaderTest, NewGame_HasThePluginsInTheirFixedOrder) {
    // The daily chase swaps everything from "Beetle" to "Tournaments" for its single plugin, and
    // turning saves off removes just "Save". The chase order needs both the mode and a running
    // campaign; with either missing the main order applies.
    const Ids mainOrder{"WordGameAnalytics", "Config",        "Letters",    "BonusWords",  "Beetle", "InGameRewards",
                        "Collections",       "SeasonalQuest", "BubbleGift", "Tournaments", "Save",   "SyncModel"};
    const OrderCase cases[] = {
        {"main level", false, true, true, mainOrder},
        {"main level without saves",
         false,
         false,
         false,
         {"WordGameAnalytics", "Config", "Letters", "BonusWords", "Beetle", "InGameRewards", "Collections",
          "SeasonalQuest", "BubbleGift", "Tournaments", "SyncModel"}},
        {"daily chase",
         true,
         true,
         true,
         {"WordGameAnalytics", "Config", "Letters", "BonusWords", "DailyChase", "Save", "SyncModel"}},
        {"daily chase without saves",
         true,
         true,
         false,
         {"WordGameAnalytics", "Config", "Letters", "BonusWords", "DailyChase", "SyncModel"}},
        {"daily chase mode without a campaign", true, false, true, mainOrder},
    };
    const auto record = CatTopRecord();
    // Made once, before the loop, so the loader has to read the mode, the campaign and the feature
    // configuration anew for each game.
    const auto withFeatures = world.Loader(FeaturePlugins());
    for (const auto& c : cases) {
        world.gameManager->dailyChase = c.dailyChaseActive;
        world.dailyChase->running = c.campaignRunning;
        // The item with "msl" set to 1 allows a save for this level, and the one without it does
        // not.
        world.ConfigureFeature(c.saves ? R"({"items":[{"segment":0,"msl":1}]})" : R"({"items":[{"segment":0}]})");
        // The type passed is Main even in the daily-chase cases: the choice of plugins follows the
        // game manager's mode and the campaign.
        const auto game = withFeatures->CreatePuzzleGame(record, Rules(7), LevelType::Main);
        EXPECT_EQ(PluginIds(*game), c.expected) << c.name;
    }
}

TEST_F(WordGamePuzzleLoaderTest, NewGame_WithoutFeaturePlugins_CarriesOnlyItsOwnAndTheRulesOfItsLevel) {
    // No factories are given, so the feature plugins are left out of the order without an error
    // and the loader's own remain.
    auto plain = world.Loader();
    const auto game = plain->CreatePuzzleGame(CatTopRecord(), Rules(7), LevelType::Saga);
    EXPECT_EQ(PluginIds(*game),
              (Ids{"WordGameAnalytics", "Config", "Letters", "BonusWords", "Tournaments", "Save", "SyncModel"}));
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigId(*game), 7);
    const auto* config = dynamic_cast<const WordPuzzleLevelConfigPlugin*>(game->Plugins().Find("Config"));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetLevelType(), LevelType::Saga);
    // Creating a game does not start it; that is left to the caller.
    EXPECT_EQ(game->State(), WordPuzzle::WordPuzzleGameStatus::Created);
    EXPECT_EQ(game->Id(), "hash-1");
    EXPECT_THAT(world.Messages(), ::testing::Contains(HasSubstr("[WordGame] Game: ")));
}

// What changes between saving and loading, and the difference the loader must report for it.
struct RejectCase {
    const char* name;
    bool levelChanged;
    const char* language;
    Difference expected;
};

TEST_F(WordGamePuzzleLoaderTest, SaveOfAnotherLevelOrLanguage_IsReportedDeletedAndReplaced) {
    const RejectCase cases[] = {
        {"level record changed", true, "en", Difference::LevelHashIsDifferent},
        {"language changed", false, "de", Difference::LanguageIsDifferent},
        {"both changed", true, "de", Difference::LanguageAndHashIdIsDifferent},
    };
    for (const auto& c : cases) {
        // The previous pass left another culture, record and error behind, so all three are put
        // back. Its save is already gone, which matters because otherwise the next line would
        // resume a game and not build one.
        world.localization->culture = Globalization::Culture::Get("en");
        world.bank->SetRecord(1, CatTopText("lvl-7"));
        world.application->errors.clear();
        const auto saved = NewGameWithSave();

        if (c.levelChanged) {
            world.bank->SetRecord(1, CatTopText("lvl-7-v2"));
        }
        world.localization->culture = Globalization::Culture::Get(c.language);
        const auto game = Await(loader->GetLevelData(LevelType::Main, 1));

        const std::string name = WordGamePuzzleLoader::ToString(c.expected);
        // The report describes the save and not the level now wanted: it says "en" and "lvl-7" in
        // all three cases, even when the current language is "de" or the record is "lvl-7-v2".
        EXPECT_EQ(world.application->errors, Ids{"22 Diff: " + name + ". Lang: en. Id: lvl-7"}) << c.name;
        EXPECT_THAT(world.Messages(),
                    ::testing::Contains("Reject level save " + name + ". Level culture: en, Save config id: lvl-7"))
            << c.name;
        // The replacement has not been played yet, so nothing has been stored in place of the
        // deleted save.
        EXPECT_FALSE(world.feature->HasSave(LevelType::Main)) << c.name;
        EXPECT_NE(game->Id(), saved->Id()) << c.name;
        EXPECT_EQ(game->State(), WordPuzzle::WordPuzzleGameStatus::Created) << c.name;
        EXPECT_EQ(game->Level().LevelId(), c.levelChanged ? "lvl-7-v2" : "lvl-7") << c.name;
        EXPECT_EQ(game->Culture()->Name(), c.language) << c.name;
    }
}

TEST_F(WordGamePuzzleLoaderTest, SaveOfTheSameLevelAndLanguage_IsResumedWithItsPlugins) {
    const auto saved = NewGameWithSave();
    // Changed on purpose: an unchanged id would match the saved game even if the loader never
    // restored it.
    world.application->funnelId = "a-later-game";
    const auto game = Await(loader->GetLevelData(LevelType::Main, 1));
    // The resumed game is a new object rebuilt from the save. The test still holds the first one,
    // so the two addresses cannot coincide by reuse.
    EXPECT_NE(game, saved);
    EXPECT_EQ(game->Id(), saved->Id());
    // The application's game funnel follows the resumed game.
    EXPECT_EQ(world.application->funnelId, saved->Id());
    EXPECT_EQ(game->TurnId(), saved->TurnId());
    // The plugins must come back in the same order too, since the id lists are compared as
    // sequences.
    EXPECT_EQ(PluginIds(*game), PluginIds(*saved));
    EXPECT_TRUE(WordPuzzleGameSaveExtensions::IsGameRestored(*game));
    EXPECT_TRUE(world.application->errors.empty());
    EXPECT_TRUE(world.feature->HasSave(LevelType::Main));
}

TEST_F(WordGamePuzzleLoaderTest, RejectingOff_ResumesWithoutReadingTheLevelSource) {
    const auto saved = NewGameWithSave();
    // With rejecting off there is nothing to compare the save with, so the level source is not
    // needed.
    world.config->reject = false;
    // Three signs of a read are laid out: a changed record, a failing source and a counter set
    // back to zero after the first load.
    world.bank->SetRecord(1, CatTopText("lvl-7-v2"));
    world.bank->failReads = true;
    world.bank->reads = 0;
    world.application->funnelId = "a-later-game";

    const auto game = Await(loader->GetLevelData(LevelType::Main, 1));
    EXPECT_EQ(game->Id(), saved->Id());
    EXPECT_EQ(world.application->funnelId, saved->Id());
    // The level comes out of the save itself, still "lvl-7" although the source now has
    // "lvl-7-v2".
    EXPECT_EQ(game->Level().LevelId(), "lvl-7");
    EXPECT_EQ(world.bank->reads, 0);
    EXPECT_TRUE(world.application->errors.empty());

    // Without a save the level source is read, and its failure ends the load.
    world.feature->DeleteSave(LevelType::Main);
    // The same failing source now ends the load, which proves that the resume above really did
    // without it.
    EXPECT_THROW(Await(loader->GetLevelData(LevelType::Main, 1)), InvalidOperationException);
    EXPECT_GT(world.bank->reads, 0);
}

TEST_F(WordGamePuzzleLoaderTest, RejectingOn_ReadsTheLevelFirst_AFailedReadKeepsTheSave) {
    NewGameWithSave();
    // The current level is needed to judge the save, so it is read first. When that read fails
    // nothing is known about the save, and deleting it would lose the player's progress.
    world.bank->failReads = true;
    EXPECT_THROW(Await(loader->GetLevelData(LevelType::Main, 1)), InvalidOperationException);
    EXPECT_TRUE(world.feature->HasSave(LevelType::Main));
    EXPECT_TRUE(world.application->errors.empty());
}

TEST_F(WordGamePuzzleLoaderTest, DailyChaseSave_IsResumedOnlyWithinItsCampaign) {
    world.gameManager->dailyChase = true;
    world.dailyChase->files[world.dailyChase->fileName] = CatTopText("chase-lvl");
    // The chase level's config id is the next main level, 11 + 1 = 12, although 0 is passed as the
    // level number.
    world.services->player->SetLevel(11);
    const auto saved = NewGameWithSave(LevelType::DailyChase, 0);
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigId(*saved), 12);

    const auto resumed = Await(loader->GetLevelData(LevelType::DailyChase, 0));
    EXPECT_EQ(resumed->Id(), saved->Id());

    // A new campaign: the old chase's save goes, and a game of the new campaign is built.
    world.dailyChase->campaignId = "chase-2";
    const auto fresh = Await(loader->GetLevelData(LevelType::DailyChase, 0));
    EXPECT_NE(fresh->Id(), saved->Id());
    // The old save was deleted, and the fresh game has no word played that would store a new one.
    EXPECT_FALSE(world.feature->HasSave(LevelType::DailyChase));
    const auto* chase = dynamic_cast<const IDailyChaseLevelPlugin*>(fresh->Plugins().Find("DailyChase"));
    ASSERT_NE(chase, nullptr);
    EXPECT_TRUE(chase->IsCampaignActive());
    // The end of a campaign is expected, so dropping its save is not reported as an error, unlike
    // a changed level or language.
    EXPECT_TRUE(world.application->errors.empty());
}

// Arrange takes away one thing the load needs, and message is the exact text of the exception that
// must follow.
struct LoadFailureCase {
    const char* name;
    LevelType type;
    std::function<void(LevelWorld&)> arrange;
    std::string message;
};

TEST_F(WordGamePuzzleLoaderTest, LoadLevel_FailsWithTheTextOfWhatIsMissing) {
    const LoadFailureCase cases[] = {
        {"no campaign", LevelType::DailyChase, [](LevelWorld& w) { w.dailyChase->running = false; },
         "There is no daily chase campaign!"},
        {"campaign level not loaded", LevelType::DailyChase, [](LevelWorld& w) { w.dailyChase->loaded = false; },
         "There daily chase campaign level data is not loaded."},
        {"no level file", LevelType::DailyChase, [](LevelWorld& w) { w.dailyChase->files.clear(); },
         "Unable to get level data for a daily chase!"},
    };
    for (const auto& c : cases) {
        // Each case gets its own world, so what an earlier case removed cannot cause the failure
        // of a later one.
        LevelWorld fresh;
        c.arrange(fresh);
        auto freshLoader = fresh.Loader();
        // Caught by hand because the text of the exception is compared as well as its type.
        try {
            Await(freshLoader->LoadLevel(c.type, 1));
            // Without this line a load that succeeds would throw nothing and the case would pass
            // unnoticed.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }

    // The second argument leaves the level controller out of the loader's services.
    auto withoutController = world.Loader({}, false);
    try {
        Await(withoutController->LoadLevel(LevelType::Main, 1));
        ADD_FAILURE() << "loaded without a controller";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.what()), "WordGameLevelController is null.");
    }
    try {
        // The cast makes a value the loader has no branch for. It must be refused with the
        // parameter's name and the number received, and not fall through to one of the known
        // types.
        Await(loader->LoadLevel(static_cast<LevelType>(7), 1));
        ADD_FAILURE() << "loaded an unknown type";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "levelType");
        EXPECT_THAT(std::string(error.what()), HasSubstr("Received 7 value is unrecognized."));
    }
}

TEST_F(WordGamePuzzleLoaderTest, LoadLevel_TakesEachTypeFromItsSource) {
    const auto main = Await(loader->LoadLevel(LevelType::Main, 2));
    EXPECT_EQ(main.Type, LevelType::Main);
    EXPECT_EQ(main.LevelData.id, "lvl-8");
    EXPECT_EQ(main.LevelConfig.id, 2);

    // The saga bank holds a single level with an id of its own, so a saga load that read the main
    // bank would show up in the id.
    world.saga->bank =
        std::make_shared<MemoryLevelBank>(std::vector<MemoryLevelBank::Level>{{OneWordRecord("saga-1", "emu"), {}}});
    // The loader is a temporary that lives until the end of this statement, and Await has finished
    // with it by then.
    const auto saga = Await(world.Loader()->LoadLevel(LevelType::Saga, 1));
    EXPECT_EQ(saga.Type, LevelType::Saga);
    EXPECT_EQ(saga.LevelData.id, "saga-1");

    world.dailyChase->files[world.dailyChase->fileName] = OneWordRecord("chase-3", "bee");
    const auto chase = Await(loader->LoadLevel(LevelType::DailyChase, 0));
    EXPECT_EQ(chase.Type, LevelType::DailyChase);
    EXPECT_EQ(chase.LevelData.id, "chase-3");
    // The file asked for is the one the campaign names, not one derived from the level number 0.
    EXPECT_EQ(world.dailyChase->asked.back(), world.dailyChase->fileName);
}

// A level type and language, and whether one letter of the word may be shown from the start.
struct RevealCase {
    LevelType type;
    const char* language;
    bool revealed;
};

TEST_F(WordGamePuzzleLoaderTest, PreRevealedLetters_OnlyForMainLevelsInLeftToRightLanguages) {
    // The configuration reveals a letter of "cat" in all four cases, so the differences below come
    // from the level type and the direction of the language alone.
    world.ConfigureFeature(R"({"items":[{"segment":0,"msl":1}],"rls":[{"w":"cat","rls":[1]}]})");
    const RevealCase cases[] = {
        {LevelType::Main, "en", true},
        {LevelType::Main, "ar", false},
        {LevelType::Saga, "en", false},
        {LevelType::DailyChase, "en", false},
    };
    for (const auto& c : cases) {
        // Set before the game is created, because the letters are revealed during creation. Arabic
        // is written from right to left, so its main level shows none.
        world.localization->culture = Globalization::Culture::Get(c.language);
        const auto game = loader->CreatePuzzleGame(CatTopRecord(), Rules(7), c.type);
        // One letter of "cat" shown, or none.
        EXPECT_EQ(game->Grid().GetRevealedCells().size(), c.revealed ? 1u : 0u)
            << ToString(c.type) << " " << c.language;
    }
}

TEST_F(WordGamePuzzleLoaderTest, GameId_IsTheStartPopupsFunnelIdOnceOrANewOne) {
    // The popup has already opened a funnel under this id, and external marks it as waiting to be
    // taken over by a game.
    world.application->funnelId = "popup-funnel";
    world.application->external = true;
    EXPECT_EQ(loader->CreateGameId(), "popup-funnel");
    // Taking the id clears the mark. If it stayed set, the next game would get the same id and the
    // two could not be told apart.
    EXPECT_FALSE(world.application->external);
    EXPECT_EQ(loader->CreateGameId(), "hash-1");
    // A newly made id is written back as the application's funnel id, so both stay the same.
    EXPECT_EQ(world.application->funnelId, "hash-1");
    // Creating a game takes an id in the same way, hence "hash-2" after the "hash-1" above.
    const auto game = loader->CreatePuzzleGame(CatTopRecord(), Rules(7), LevelType::Main);
    EXPECT_EQ(game->Id(), "hash-2");
    EXPECT_EQ(world.application->funnelId, "hash-2");
}

TEST_F(WordGamePuzzleLoaderTest, SyncModel_SendsBothWordMessagesForEveryRevealedWordInOrder) {
    const auto game = loader->CreatePuzzleGame(CatTopRecord(), Rules(7), LevelType::Main);
    game->Start(0);
    auto& grid = game->Grid();
    // Neither of the two words found below, so it must not send a message.
    game->PlayWord("dog");
    // c, a, o and p one by one complete nothing; the shared t then completes "cat" and "top" at once.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {2, 2}}) {
        WordPuzzle::Extensions::Boosters::WordPuzzleGameHammerExtensions::PlayHammer(*game, grid.GetCellAt(x, y));
    }
    EXPECT_TRUE(world.messenger->sent.empty());
    // One hammer blow on the shared letter completes both words, so a single move has to produce
    // messages for two words.
    const auto result =
        WordPuzzle::Extensions::Boosters::WordPuzzleGameHammerExtensions::PlayHammer(*game, grid.GetCellAt(2, 0));
    // Stops the test before the two results are read by index.
    ASSERT_EQ(result.WordsRevealed().size(), 2u);
    // The order is taken from the result and not assumed, so the test demands that the messages
    // follow it, whichever word comes first.
    const std::string first = result.WordsRevealed()[0]->WordStr();
    const std::string second = result.WordsRevealed()[1]->WordStr();
    // Read after the move. Both messages carry this final streak, so the first word does not
    // report a lower number than the second.
    const std::string streak = std::to_string(game->ActivePlayer()->Streak());
    EXPECT_THAT(world.messenger->sent,
                ElementsAre("WordCompleteMessage(" + first + ")",
                            "WordsCompletedInRowMessage(Word=" + first + " Streak=" + streak + ")",
                            "WordCompleteMessage(" + second + ")",
                            "WordsCompletedInRowMessage(Word=" + second + " Streak=" + streak + ")"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
