#include "puzzle/game/GameTestSupport.h"
#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/game/WordGameFeature.h"

#include "puzzle/levelbank/LevelDiffConfig.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Corvella::Tillora::Testing {
namespace {

class WordGameFeatureTest : public ::testing::Test {
protected:
    WordGameFeatureTest() {
        WordGameFeature::Services featureServices;
        featureServices.Player = services->player;
        featureServices.Segments = segments;
        featureServices.ImageLoader = images;
        featureServices.UrlResolver = images;
        featureServices.LevelBank = bank;
        featureServices.LevelDiffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
            [] { return std::optional<std::string>("A"); },
            LevelBank::DiffConfig::LevelDiffConfig::ConfigurationValue{},
            LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);
        featureServices.PluginSerializer = services->Serializer();
        featureServices.Logger = services->logger;
        featureServices.StoreState = [this] { ++stores; };
        featureServices.Clock = services->clock;
        feature = std::make_unique<WordGameFeature>(featureServices);
    }

    void Configure(const std::string& json, std::optional<WordGameFeatureState> state = std::nullopt) {
        feature->Initialize(Json::FieldBased::FromJson<WordGameConfig>(json));
        feature->Fetch(state);
    }

    std::shared_ptr<WordPuzzle::WordPuzzleGame> PlayedGame() {
        auto game = NewGame(*services, NewLevelPlugins(*services, false));
        game->Start(0);
        game->PlayWord("cat");
        return game;
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<FakeSegments> segments = std::make_shared<FakeSegments>();
    std::shared_ptr<FakeImages> images = std::make_shared<FakeImages>();
    std::shared_ptr<FakeBank> bank = std::make_shared<FakeBank>();
    std::unique_ptr<WordGameFeature> feature;
    int stores = 0;
};

TEST_F(WordGameFeatureTest, SavesAreUsedFromTheMinimumSaveLevel) {
    struct Case {
        std::int32_t msl;
        std::int32_t levelsWon;
        bool saving;
    };
    for (const auto& c : {Case{0, 10, false}, Case{5, 3, false}, Case{5, 4, true}, Case{1, 0, true}}) {
        services->player->level = c.levelsWon;
        Configure(R"({"items":[{"id":1,"segment":0,"msl":)" + std::to_string(c.msl) + "}]}");
        EXPECT_EQ(feature->IsUsingSaves(), c.saving) << c.msl << "/" << c.levelsWon;
        EXPECT_EQ(feature->MinSaveLevel(), c.msl);
    }
}

TEST_F(WordGameFeatureTest, WithoutSavingAnExistingSaveIsDeletedAtTheFirstRestore) {
    services->player->level = 10;
    Configure(R"({"items":[{"segment":0,"msl":1}]})");
    auto game = PlayedGame();
    feature->SaveState(LevelType::Main, *game);
    ASSERT_TRUE(feature->HasSave(LevelType::Main));

    Configure(R"({"items":[{"segment":0,"msl":0}]})", feature->GetFeatureState());
    EXPECT_FALSE(feature->HasSave(LevelType::Main));
    EXPECT_EQ(feature->GetFeatureState().levels->size(), 1u);
    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    EXPECT_FALSE(feature->TryRestoreLevel(LevelType::Main, *services->Serializer(), restored));
    EXPECT_TRUE(feature->GetFeatureState().levels->empty());
}

TEST_F(WordGameFeatureTest, SettingsOfTheHighestPriorityWinAndTheLaterRowOnATie) {
    segments->playerSegments = {0, 7, 8};
    segments->priorities = {{0, 0}, {7, 5}, {8, 5}}; // 9 is unknown to the collection
    Configure(R"({"items":[{"segment":7,"msl":2},{"segment":0,"msl":9},{"segment":8,"msl":3},)"
              R"({"segment":9,"msl":4}]})");
    EXPECT_EQ(feature->MinSaveLevel(), 3);

    Configure(R"({"items":[{"segment":5,"msl":2}]})");
    EXPECT_EQ(feature->MinSaveLevel(), -1);
    EXPECT_TRUE(feature->LevelCoinsRewardEnabled()); // no settings
    Configure(R"({"items":[{"segment":0,"ce":false}]})");
    EXPECT_FALSE(feature->LevelCoinsRewardEnabled());
}

TEST_F(WordGameFeatureTest, RevealedLetters) {
    segments->playerSegments = {0, 3};
    Configure(R"({"rls":[{"w":"Apple","l":4,"rls":[2]},{"w":"Apple","ss":[6],"rls":[3]},{"w":"Apple","l":0},)"
              R"({"w":"pear","ss":[2,3],"rls":[1,2]}]})");

    EXPECT_EQ(feature->GetRevealedLetters("APPLE", 4), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(feature->GetRevealedLetters("APPLE", 9), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(feature->GetRevealedLetters("Pear", 1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(feature->GetRevealedLetters("plum", 1), std::nullopt);
}

TEST_F(WordGameFeatureTest, BackgroundsByLevelWithPrewarmingAndTheStoredChoice) {
    const std::string config = R"({"b":[{"minl":1,"maxl":3,"burl":"a.png","tc":"#FF000080"},)"
                               R"({"minl":4,"maxl":9,"burl":"b.png","tc":"not a colour"},{"minl":10,"maxl":20}]})";
    services->player->level = 0;
    Configure(config, WordGameFeatureState{2, std::nullopt});

    const WordGameBackgrounds* current = nullptr;
    ASSERT_TRUE(feature->TryGetCurrentBackground(current));
    EXPECT_EQ(current->Id(), 1);
    EXPECT_EQ(current->ImageUrl(), "https://cdn/a.png");
    EXPECT_EQ(current->TransitionColor(), Engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    ASSERT_NE(feature->PreviousBackground(), nullptr);
    EXPECT_EQ(feature->PreviousBackground()->Id(), 2);
    EXPECT_EQ(feature->PreviousBackground()->TransitionColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(images->prewarmed, (std::vector<std::string>{"word_game_bg_next_1 https://cdn/a.png",
                                                           "word_game_bg_curr_2 https://cdn/b.png"}));

    services->player->level = 5;
    ASSERT_TRUE(feature->TryGetCurrentBackground(current));
    feature->SetNewBackground(current);
    EXPECT_EQ(feature->GetFeatureState().currentBackgroundItemId, 2);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(images->prewarmed, (std::vector<std::string>{
                                     "word_game_bg_next_1 https://cdn/a.png", "word_game_bg_curr_2 https://cdn/b.png",
                                     "word_game_bg_next_2 https://cdn/b.png", "word_game_bg_curr_3 https://cdn/"}));
    // Every prewarming goes to the low-priority background queue.
    EXPECT_EQ(images->priorities,
              std::vector<AsyncActionPriority>(images->prewarmed.size(), AsyncActionPriority::BackgroundLf));
}

TEST_F(WordGameFeatureTest, AStoredBackgroundThatIsGoneAndRowsFromLevelTwoGiveNothing) {
    services->player->level = 0;
    Configure(R"({"b":[{"minl":2,"maxl":5}]})", WordGameFeatureState{7, std::nullopt});
    const WordGameBackgrounds* current = nullptr;
    EXPECT_EQ(feature->PreviousBackground(), nullptr);
    EXPECT_FALSE(feature->TryGetCurrentBackground(current));
    EXPECT_TRUE(images->prewarmed.empty());
}

TEST_F(WordGameFeatureTest, BackToTheLobbyAfterXLevelsCountsInMemory) {
    Configure(R"({"items":[{"segment":0,"ei":3,"nte":true}]})");
    std::vector<bool> skips;
    for (int i = 0; i < 7; ++i) {
        feature->EndLevel();
        skips.push_back(feature->TrySkipLevelCompletePopup());
    }
    EXPECT_EQ(skips, (std::vector<bool>{false, false, true, false, false, true, false}));
    EXPECT_EQ(stores, 7);
    EXPECT_TRUE(feature->ShouldGoBackToLobbyWhenOutOfTasks());
}

TEST_F(WordGameFeatureTest, UpdateLevelsAsksForTheNextLevelAndLogsFailures) {
    services->player->level = 41;
    Configure("{}");
    EXPECT_EQ(bank->asked, (std::vector<std::string>{"en 42"}));
    services->player->level = 42;
    feature->OnPlayerLevelChanged();
    EXPECT_EQ(bank->asked.back(), "en 43");

    bank->answer = Task<>::FromException(std::make_exception_ptr(IOException("offline")));
    GetResult(feature->UpdateLevels({}), std::chrono::seconds(5));
    bank->answer = Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    GetResult(feature->UpdateLevels({}), std::chrono::seconds(5));

    std::vector<std::string> warnings;
    for (const auto& entry : services->logs->Entries()) {
        if (entry.Level == Logging::LogLevel::Warning) {
            warnings.push_back(entry.Message);
        }
    }
    EXPECT_EQ(warnings, (std::vector<std::string>{"Unable to update levels."}));
}

TEST_F(WordGameFeatureTest, FeatureStateJson) {
    services->player->level = 3;
    Configure(R"({"items":[{"segment":0,"msl":1}],"b":[{"minl":1,"maxl":9}]})");
    auto game = PlayedGame();
    feature->SaveState(LevelType::DailyChase, *game);
    const WordGameBackgrounds* current = nullptr;
    ASSERT_TRUE(feature->TryGetCurrentBackground(current));
    feature->SetNewBackground(current);

    const auto json = Json::DefaultSettings::ToJson(feature->GetFeatureState());
    EXPECT_TRUE(
        json.starts_with(R"({"currentBackgroundItemId":1,"levels":[{"levelType":1,"state":"{\"id\":\"game-1\")"))
        << json;
    const auto state = Json::DefaultSettings::FromJson<WordGameFeatureState>(json);
    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    Configure(R"({"items":[{"segment":0,"msl":1}]})", state);
    ASSERT_TRUE(feature->TryRestoreLevel(LevelType::DailyChase, *services->Serializer(), restored));
    EXPECT_EQ(restored->Grid().ToString(), game->Grid().ToString());
}

} // namespace
} // namespace Corvella::Tillora::Testing
