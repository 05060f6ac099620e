/*
 * Drives WordGameFeature end to end against fakes for segments, images and the level bank, with
 * the player, clock and logger taken from PluginServices. A test sets the player's level and
 * segments, hands the feature a JSON configuration and sometimes a stored state, and then checks
 * what it chooses, stores, prewarms or logs. The order matters: configuring already asks the bank
 * for a level and prewarms backgrounds, so whatever those steps read has to be set beforehand.
 * Later level, clock and enabled-flag changes are picked up by the next query without configuring
 * again.
 */
#include "puzzle/game/GameTestSupport.h"
#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/game/BeetleBoosterCampaign.h"
#include "puzzle/game/WordGameFeature.h"

#include "puzzle/levelbank/LevelDiffConfig.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <set>

namespace Corvella::Tillora::Testing {
namespace {

class WordGameFeatureTest : public ::testing::Test {
protected:
    // The member initializers further down run before this body, so services, segments, images and
    // bank already exist when NewFeature hands them out.
    WordGameFeatureTest() { feature = NewFeature(); }

    // Each feature made here shares the fixture's fakes and its store counter, so recorded
    // requests carry on when a test replaces the feature. An empty isEnabled is passed on as an
    // empty function; one test supplies a real one.
    std::unique_ptr<WordGameFeature> NewFeature(std::function<bool()> isEnabled = {}) {
        WordGameFeature::Services featureServices;
        featureServices.Player = services->player;
        featureServices.Segments = segments;
        // One FakeImages object plays both the loader and the resolver, which lets a test compare
        // resolved addresses and prewarming requests on the same fake.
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
        featureServices.IsEnabled = std::move(isEnabled);
        return std::make_unique<WordGameFeature>(featureServices);
    }

    // Applies the configuration first and the stored state second. A test may call this repeatedly
    // on one feature: backgrounds and settings are then replaced, while beetle campaigns that were
    // already added stay. Leaving out the state passes nullopt to Fetch, as for a player with
    // nothing stored.
    void Configure(const std::string& json, std::optional<WordGameFeatureState> state = std::nullopt) {
        feature->Initialize(Json::FieldBased::FromJson<WordGameConfig>(json));
        feature->Fetch(state);
    }

    // One word is played so that the saved grid differs from that of a freshly started level; a
    // restore that merely started the level anew would then show up in a grid comparison.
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
    // Counts the feature's requests to persist its state; nothing is actually written.
    int stores = 0;
};

TEST_F(WordGameFeatureTest, SavesAreUsedFromTheMinimumSaveLevel) {
    struct Case {
        std::int32_t msl;
        std::int32_t levelsWon;
        bool saving;
    };
    // SetLevel takes the levels won, and the level being played is one higher. With msl 5, three
    // wins mean level 4 and no saving, while four wins mean level 5 and saving starts. An msl of 0
    // turns saving off however far the player is, here after 10 wins.
    for (const auto& c : {Case{0, 10, false}, Case{5, 3, false}, Case{5, 4, true}, Case{1, 0, true}}) {
        services->player->SetLevel(c.levelsWon);
        Configure(R"({"items":[{"id":1,"segment":0,"msl":)" + std::to_string(c.msl) + "}]}");
        EXPECT_EQ(feature->IsUsingSaves(), c.saving) << c.msl << "/" << c.levelsWon;
        EXPECT_EQ(feature->MinSaveLevel(), c.msl);
    }
}

TEST_F(WordGameFeatureTest, WithoutSavingAnExistingSaveIsDeletedAtTheFirstRestore) {
    services->player->SetLevel(10);
    Configure(R"({"items":[{"segment":0,"msl":1}]})");
    auto game = PlayedGame();
    feature->SaveState(LevelType::Main, *game);
    ASSERT_TRUE(feature->HasSave(LevelType::Main));

    // The state argument is built before Configure runs, so it still holds the save made under the
    // old configuration.
    Configure(R"({"items":[{"segment":0,"msl":0}]})", feature->GetFeatureState());
    EXPECT_FALSE(feature->HasSave(LevelType::Main));
    // With saving off, HasSave answers false although the entry is still in the state. Only the
    // restore attempt below removes it, and that attempt fails as well.
    EXPECT_EQ(feature->GetFeatureState().levels->size(), 1u);
    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    EXPECT_FALSE(feature->TryRestoreLevel(LevelType::Main, *services->Serializer(), restored));
    EXPECT_TRUE(feature->GetFeatureState().levels->empty());
}

TEST_F(WordGameFeatureTest, SettingsOfTheHighestPriorityWinAndTheLaterRowOnATie) {
    segments->playerSegments = {0, 7, 8};
    segments->priorities = {{0, 0}, {7, 5}, {8, 5}}; // 9 is unknown to the collection
    // Segments 7 and 8 tie at priority 5 and beat segment 0, whose row asks for 9. The row for 8
    // comes after the row for 7, so its value 3 wins over 2.
    Configure(R"({"items":[{"segment":7,"msl":2},{"segment":0,"msl":9},{"segment":8,"msl":3},)"
              R"({"segment":9,"msl":4}]})");
    EXPECT_EQ(feature->MinSaveLevel(), 3);

    // The player does not hold segment 5, so no row applies. MinSaveLevel then gives -1, which
    // keeps "no settings" apart from a row that says 0.
    Configure(R"({"items":[{"segment":5,"msl":2}]})");
    EXPECT_EQ(feature->MinSaveLevel(), -1);
    EXPECT_TRUE(feature->LevelCoinsRewardEnabled()); // no settings
    Configure(R"({"items":[{"segment":0,"ce":false}]})");
    EXPECT_FALSE(feature->LevelCoinsRewardEnabled());
}

TEST_F(WordGameFeatureTest, RevealedLetters) {
    segments->playerSegments = {0, 3};
    // A row may be limited by level ("l") and by segments ("ss"). The second Apple row needs
    // segment 6, which the player lacks, so its letter 3 must never appear. The pear row lists 2
    // and 3, and holding 3 alone is enough.
    Configure(R"({"rls":[{"w":"Apple","l":4,"rls":[2]},{"w":"Apple","ss":[6],"rls":[3]},{"w":"Apple","l":0},)"
              R"({"w":"pear","ss":[2,3],"rls":[1,2]}]})");

    EXPECT_EQ(feature->GetRevealedLetters("APPLE", 4), (std::vector<std::int32_t>{2}));
    // Level 9 misses the row for level 4 and lands on the row with level 0, which fits other
    // levels too. That row names no letters, and the result is then the single index 0. Words are
    // matched without regard to case.
    EXPECT_EQ(feature->GetRevealedLetters("APPLE", 9), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(feature->GetRevealedLetters("Pear", 1), (std::vector<std::int32_t>{1, 2}));
    // A word without a row gives nullopt, not an empty list.
    EXPECT_EQ(feature->GetRevealedLetters("plum", 1), std::nullopt);
}

TEST_F(WordGameFeatureTest, BackgroundsByLevelWithPrewarmingAndTheStoredChoice) {
    const std::string config = R"({"b":[{"minl":1,"maxl":3,"burl":"a.png","tc":"#FF000080"},)"
                               R"({"minl":4,"maxl":9,"burl":"b.png","tc":"not a colour"},{"minl":10,"maxl":20}]})";
    services->player->SetLevel(0);
    // The rows carry no ids, so they are numbered from 1 in their order. No wins means level 1,
    // which falls in the first row, while the stored choice 2 becomes the previous background.
    Configure(config, WordGameFeatureState{2, std::nullopt});

    std::shared_ptr<const WordGameBackgrounds> current;
    ASSERT_TRUE(feature->TryGetCurrentBackground(current));
    EXPECT_EQ(current->Id(), 1);
    EXPECT_EQ(current->ImageUrl(), "https://cdn/a.png");
    // The colour text is red, green, blue, alpha, so the last pair 80 is 128 of 255. Text that
    // cannot be read as a colour gives opaque mid-grey, as the second row shows below.
    EXPECT_EQ(current->TransitionColor(), Engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    ASSERT_NE(feature->PreviousBackground(), nullptr);
    EXPECT_EQ(feature->PreviousBackground()->Id(), 2);
    EXPECT_EQ(feature->PreviousBackground()->TransitionColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(images->prewarmed, (std::vector<std::string>{"word_game_bg_next_1 https://cdn/a.png",
                                                           "word_game_bg_curr_2 https://cdn/b.png"}));

    // Five wins mean level 6, inside 4 to 9, so the lookup moves to background 2 without a new
    // configuration or a level-changed call.
    services->player->SetLevel(5);
    ASSERT_TRUE(feature->TryGetCurrentBackground(current));
    feature->SetNewBackground(current);
    EXPECT_EQ(feature->GetFeatureState().currentBackgroundItemId, 2);
    EXPECT_EQ(stores, 1);
    // Choosing background 2 adds two requests: the "next" key carries the chosen background and
    // the "curr" key the one after it. Row 3 has no image, so its address is just the resolver's
    // base.
    EXPECT_EQ(images->prewarmed, (std::vector<std::string>{
                                     "word_game_bg_next_1 https://cdn/a.png", "word_game_bg_curr_2 https://cdn/b.png",
                                     "word_game_bg_next_2 https://cdn/b.png", "word_game_bg_curr_3 https://cdn/"}));
    // Every prewarming goes to the low-priority background queue.
    EXPECT_EQ(images->priorities,
              std::vector<AsyncActionPriority>(images->prewarmed.size(), AsyncActionPriority::BackgroundLf));

    // A new configuration replaces the list; the backgrounds handed out before stay as they were.
    const auto previous = feature->PreviousBackground();
    Configure(R"({"b":[{"minl":1,"maxl":99,"burl":"c.png"}]})");
    EXPECT_EQ(current->Id(), 2);
    EXPECT_EQ(current->ImageUrl(), "https://cdn/b.png");
    EXPECT_EQ(previous->Id(), 2);
    EXPECT_EQ(previous->MaxLevel(), 9);
    // Null is accepted and leaves the feature without a previous background, while the object
    // still held in the local variable keeps its data.
    feature->SetNewBackground(nullptr);
    EXPECT_EQ(previous->ImageUrl(), "https://cdn/b.png");
    EXPECT_EQ(feature->PreviousBackground(), nullptr);
}

TEST_F(WordGameFeatureTest, AStoredBackgroundThatIsGoneAndRowsFromLevelTwoGiveNothing) {
    services->player->SetLevel(0);
    // Stored id 7 matches no row, and a player on level 1 is below the only range, 2 to 5. With
    // neither a previous nor a current background there is nothing to prewarm.
    Configure(R"({"b":[{"minl":2,"maxl":5}]})", WordGameFeatureState{7, std::nullopt});
    std::shared_ptr<const WordGameBackgrounds> current;
    EXPECT_EQ(feature->PreviousBackground(), nullptr);
    EXPECT_FALSE(feature->TryGetCurrentBackground(current));
    EXPECT_TRUE(images->prewarmed.empty());
}

TEST_F(WordGameFeatureTest, BackToTheLobbyAfterXLevelsCountsInMemory) {
    Configure(R"({"items":[{"segment":0,"ei":3,"nte":true}]})");
    std::vector<bool> skips;
    // With "ei" at 3, the third and sixth rounds skip the popup and counting starts over after
    // each skip, so the seventh round does not.
    for (int i = 0; i < 7; ++i) {
        feature->EndLevel();
        skips.push_back(feature->TrySkipLevelCompletePopup());
    }
    EXPECT_EQ(skips, (std::vector<bool>{false, false, true, false, false, true, false}));
    // Seven rounds give seven stores but only two skips, so storing does not depend on a skip.
    EXPECT_EQ(stores, 7);
    EXPECT_TRUE(feature->ShouldGoBackToLobbyWhenOutOfTasks());
}

TEST_F(WordGameFeatureTest, UpdateLevelsAsksForTheNextLevelAndLogsFailures) {
    services->player->SetLevel(41);
    Configure("{}");
    // Configuring asks exactly once, for the level after the 41 already won.
    EXPECT_EQ(bank->asked, (std::vector<std::string>{"en 42"}));
    services->player->SetLevel(42);
    feature->OnPlayerLevelChanged();
    EXPECT_EQ(bank->asked.back(), "en 43");

    // Both failures must end inside UpdateLevels, since an exception coming out of GetResult would
    // fail the test. The download error leaves a warning and the cancellation leaves none, hence
    // the single entry expected below.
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

TEST_F(WordGameFeatureTest, AnUpdateStillRunningWhenTheFeatureIsGoneEndsWithoutIt) {
    Configure("{}");
    TaskCompletionSource<> download;
    // Set only after Configure, which makes a bank request of its own; this way the unfinished
    // task belongs to the update started by the language change.
    bank->answer = download.Task();
    feature->OnLanguageChanged();
    feature.reset();
    // Whatever takes the freed memory next must not be what the update reads when it goes on.
    std::vector<std::unique_ptr<std::array<unsigned char, sizeof(WordGameFeature)>>> reused;
    for (int i = 0; i < 4; ++i) {
        reused.push_back(std::make_unique<std::array<unsigned char, sizeof(WordGameFeature)>>());
        reused.back()->fill(0xA5);
    }

    // The log is read right after this call without waiting, so the test relies on the suspended
    // update resuming within it. The warning has to reach the logger without going through the
    // destroyed feature.
    download.TrySetException(std::make_exception_ptr(IOException("offline")));

    const auto entries = services->logs->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().Level, Logging::LogLevel::Warning);
    EXPECT_EQ(entries.back().Message, "Unable to update levels.");
}

TEST_F(WordGameFeatureTest, ANewLevelCarriesTheSavePluginOnlyWhileSavesAreUsed) {
    WordGameLevelPlugins::Factories factories = LevelPluginFactories(*services);
    // Returns the plugin ids in creation order, so the comparisons below check the order as well
    // as the set.
    const auto ids = [&](bool dailyChase, bool campaign) {
        std::vector<std::string> made;
        for (const auto& plugin : feature->CreateNewLevelPlugins(dailyChase, campaign, factories)) {
            made.push_back(plugin->Id());
        }
        return made;
    };
    const std::vector<std::string> main{
        "WordGameAnalytics", "Config",      "Letters",       "BonusWords", "Beetle",
        "InGameRewards",     "Collections", "SeasonalQuest", "BubbleGift", "Tournaments"};
    services->player->SetLevel(3);
    Configure(R"({"items":[{"segment":0,"msl":5}]})");
    EXPECT_EQ(ids(false, false), main);
    // Only the level changes here. Three wins mean level 4, below the minimum of 5, and four wins
    // reach it, so the next call appends Save at the end.
    services->player->SetLevel(4);
    auto withSave = main;
    withSave.emplace_back("Save");
    EXPECT_EQ(ids(false, false), withSave);
    // A daily-chase level with its campaign carries the chase and none of the other item plugins.
    EXPECT_EQ(ids(true, true),
              (std::vector<std::string>{"WordGameAnalytics", "Config", "Letters", "BonusWords", "DailyChase", "Save"}));
}

TEST_F(WordGameFeatureTest, FeatureStateJson) {
    services->player->SetLevel(3);
    Configure(R"({"items":[{"segment":0,"msl":1}],"b":[{"minl":1,"maxl":9}]})");
    auto game = PlayedGame();
    feature->SaveState(LevelType::DailyChase, *game);
    std::shared_ptr<const WordGameBackgrounds> current;
    ASSERT_TRUE(feature->TryGetCurrentBackground(current));
    feature->SetNewBackground(current);

    const auto json = Json::DefaultSettings::ToJson(feature->GetFeatureState());
    // Only the start is compared because the rest of the saved game is long. The save is JSON kept
    // as a string inside the state, hence the escaped quotes, and the level type is written as its
    // number, 1 for the daily chase.
    EXPECT_TRUE(
        json.starts_with(R"({"currentBackgroundItemId":1,"levels":[{"levelType":1,"state":"{\"id\":\"game-1\")"))
        << json;
    const auto state = Json::DefaultSettings::FromJson<WordGameFeatureState>(json);
    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    Configure(R"({"items":[{"segment":0,"msl":1}]})", state);
    ASSERT_TRUE(feature->TryRestoreLevel(LevelType::DailyChase, *services->Serializer(), restored));
    EXPECT_EQ(restored->Grid().ToString(), game->Grid().ToString());
}

// The id of the running beetle campaign, 0 for none.
std::int32_t BeetleCampaignId(const WordGameFeature& feature) {
    std::shared_ptr<const BeetleBoosterCampaign> campaign;
    const bool found = feature.TryGetBeetleBoosterCampaign(campaign);
    // The return value and the out pointer must agree, and every lookup made through this helper
    // checks that too.
    EXPECT_EQ(found, campaign != nullptr);
    return campaign ? campaign->Id() : 0;
}

TEST_F(WordGameFeatureTest, BeetleCampaignRowsAreAddedOncePerId) {
    const std::int64_t now = services->clock->UnixSecondsNow();
    // The two rows with id 4 differ in their count, 3 and 9, so the count read back tells which
    // one was kept: the first. The second leaves an error in the log.
    Configure(R"({"bt":[{"id":4,"sg":2,"s":[0],"n":"Spring","et":)" + std::to_string(now + 60) +
              R"(,"count":3,"r":{"skus":[47,2]}},{"id":4,"sg":2,"s":[0],"count":9},{"id":6,"sg":2,"s":[5]}]})");

    std::shared_ptr<const BeetleBoosterCampaign> campaign;
    ASSERT_TRUE(feature->TryGetBeetleBoosterCampaign(campaign));
    EXPECT_EQ(campaign->Id(), 4);
    EXPECT_EQ(campaign->Name(), "Spring");
    EXPECT_EQ(campaign->BeetlesInLevelCount(), 3);
    EXPECT_EQ(campaign->Reward(), Json::JsonText::Parse(R"({"skus":[47,2]})"));
    std::vector<std::string> errors;
    for (const auto& entry : services->logs->Entries()) {
        if (entry.Level == Logging::LogLevel::Error) {
            errors.push_back(entry.Message);
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Beetle booster campaign 4 is already added; the row is dropped."}));

    // A later configuration cannot replace a campaign that is already there.
    Configure(R"({"bt":[{"id":4,"sg":2,"s":[0],"count":8}]})");
    ASSERT_TRUE(feature->TryGetBeetleBoosterCampaign(campaign));
    EXPECT_EQ(campaign->BeetlesInLevelCount(), 3);

    // The window is tested at each call.
    services->clock->Advance(std::chrono::seconds(60));
    // The clock now equals the end time, and the end is exclusive. The later row for id 4 had no
    // end time, so expiring here also shows that the first row's window still applies. A failed
    // lookup clears the pointer that held the campaign.
    EXPECT_FALSE(feature->TryGetBeetleBoosterCampaign(campaign));
    EXPECT_EQ(campaign, nullptr);
}

TEST_F(WordGameFeatureTest, BeetleCampaignChoiceByWindowSegmentsAndRank) {
    // Player segments: 0 (priority 0), 7 (5), 8 (9), 12 (5), 10 (no priority known); 5 is not the player's.
    segments->playerSegments = {0, 7, 8, 10, 12};
    segments->priorities = {{0, 0}, {7, 5}, {8, 9}, {12, 5}};
    const std::int64_t now = services->clock->UnixSecondsNow();
    const auto at = [now](std::int64_t offset) { return std::to_string(now + offset); };
    // Builds one campaign row; "more" takes further fields and must begin with a comma.
    const auto row = [](std::int32_t id, std::int32_t gate, const std::string& ids, const std::string& more = "") {
        return R"({"id":)" + std::to_string(id) + R"(,"sg":)" + std::to_string(gate) + R"(,"s":[)" + ids + "]" + more +
               "}";
    };
    struct Case {
        const char* name;
        std::string rows;
        std::int32_t expected;
    };
    // A campaign runs from its start up to, but not including, its end. The gate values read: 1
    // all listed segments held, 2 any, 3 exactly one, 4 not all, 5 none, 6 not exactly one; 0 and
    // unknown values never pass. Among passing rows the best held segment decides by priority,
    // then by higher segment id, then by lower campaign id. For example, segments 7 and 12 both
    // have priority 5, so the row with 12 wins.
    const Case cases[] = {
        {"no rows", "", 0},
        {"starts later", row(1, 2, "0", R"(,"st":)" + at(1)), 0},
        {"starts now", row(1, 2, "0", R"(,"st":)" + at(0)), 1},
        {"ended now", row(1, 2, "0", R"(,"et":)" + at(0)), 0},
        {"ends later", row(1, 2, "0", R"(,"st":)" + at(-5) + R"(,"et":)" + at(1)), 1},
        {"start after end", row(1, 2, "0", R"(,"st":)" + at(-5) + R"(,"et":)" + at(-10)), 0},
        {"negative start", row(1, 2, "0", R"(,"st":-5)"), 1},
        {"gate never", row(1, 0, "0"), 0},
        {"all of none", row(1, 1, ""), 1},
        {"all, one missing", row(1, 1, "0,5"), 0},
        {"any, none held", row(1, 2, "5"), 0},
        {"exactly one, two held", row(1, 3, "0,7"), 0},
        {"exactly one", row(1, 3, "0,5"), 1},
        {"not all", row(1, 4, "0,5"), 1},
        {"none held", row(1, 5, "5"), 1},
        {"not exactly one", row(1, 6, "0,7"), 1},
        {"unknown gate", row(1, 7, "0"), 0},
        {"highest priority", row(1, 2, "0") + "," + row(2, 2, "8") + "," + row(3, 2, "7"), 2},
        {"same segment: lower id", row(5, 2, "7") + "," + row(4, 2, "7"), 4},
        {"same priority: higher segment id", row(1, 2, "7") + "," + row(2, 2, "12"), 2},
        {"unknown priority ranks last", row(1, 2, "10") + "," + row(2, 2, "0"), 2},
        {"a segment beats none", row(1, 5, "5") + "," + row(2, 2, "10"), 2},
        {"outside the window loses", row(1, 2, "8", R"(,"et":)" + at(0)) + "," + row(2, 2, "0"), 2},
    };
    for (const auto& c : cases) {
        // Campaigns outlive a new configuration and the cases reuse the same ids, so with a shared
        // feature a row would be dropped in favour of one from an earlier case.
        feature = NewFeature();
        Configure(R"({"bt":[)" + c.rows + "]}");
        EXPECT_EQ(BeetleCampaignId(*feature), c.expected) << c.name;
    }
}

TEST_F(WordGameFeatureTest, ACampaignIsEnabledOnlyWithAnInitializedAndEnabledFeature) {
    bool enabled = true;
    feature = NewFeature([&enabled] { return enabled; });
    EXPECT_FALSE(feature->IsCampaignEnabled(nullptr));
    // Built directly and never configured, so the answers below depend on the feature's own state
    // and on the pointer being non-null, not on a campaign list.
    const BeetleBoosterCampaign campaign(*feature, BeetleBoosterDto{});
    EXPECT_FALSE(feature->IsCampaignEnabled(&campaign)); // not initialized yet
    Configure("{}");
    EXPECT_TRUE(feature->IsCampaignEnabled(&campaign));
    EXPECT_FALSE(feature->IsCampaignEnabled(nullptr));
    // The callback reads this variable by reference, so the change counts at the next call without
    // configuring again.
    enabled = false;
    EXPECT_FALSE(feature->IsCampaignEnabled(&campaign));
}

} // namespace
} // namespace Corvella::Tillora::Testing
