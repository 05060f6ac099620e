// The level controller over a level bank held in memory: the difficulty badges, the three level getters, the
// next level's presence and its download retry.

#include "LevelTestSupport.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using States = WordGameLevelDifficultyStates;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;

// The test framework makes a new fixture for each test, so changes to the world's configuration,
// player or level bank end with the test.
class WordGameLevelControllerTest : public ::testing::Test {
protected:
    LevelWorld world;
};

// A pair of thresholds, the level's difficulty number and the state it must map to.
struct DifficultyCase {
    std::int32_t hard;
    std::int32_t extreme;
    std::int32_t difficulty;
    States expected;
};

TEST_F(WordGameLevelControllerTest, IntToLevelDifficulty_FollowsHardAndExtremeThresholds) {
    // Both thresholds are inclusive lower bounds. With 3 and 5, the values 3 and 4 are Hard and 5
    // is already Extreme; whatever lies below the hard threshold, negative numbers included, is
    // Normal.
    const DifficultyCase cases[] = {
        // The defaults: 0 Normal, 1 Hard, 2 and above Extreme.
        {1, 2, 0, States::Normal},
        {1, 2, 1, States::Hard},
        {1, 2, 2, States::Extreme},
        {1, 2, 9, States::Extreme},
        {1, 2, -1, States::Normal},
        // "hard_diff" 3, "extreme_diff" 5.
        {3, 5, 2, States::Normal},
        {3, 5, 3, States::Hard},
        {3, 5, 4, States::Hard},
        {3, 5, 5, States::Extreme},
    };
    for (const auto& c : cases) {
        // The controller exists already when the thresholds change, so it has to read them at each
        // call and must not keep them from its construction.
        world.config->hard = c.hard;
        world.config->extreme = c.extreme;
        EXPECT_EQ(world.controller->IntToLevelDifficulty(c.difficulty), c.expected)
            << c.hard << "/" << c.extreme << " d=" << c.difficulty;
    }
}

TEST_F(WordGameLevelControllerTest, LevelDifficulty_IsTheRulesRowOfThePlayersGroupMapped) {
    // Level 1 has d 0 in group A, 1 in B, 2 in C; the next level of a new player is level 1.
    world.services->player->SetLevel(0);
    // Group C gives level 1 difficulty 2, which reaches the default extreme threshold of 2.
    world.services->player->SetDiffGroup("C");
    EXPECT_EQ(Await(world.controller->GetNextLevelDifficulty({})), States::Extreme);
    world.services->player->SetDiffGroup("B");
    EXPECT_EQ(Await(world.controller->GetLevelDifficultyAsync(1, {})), States::Hard);
    // Group B's difficulty of 1 was Hard at threshold 1 and falls below a threshold of 2, so the
    // same row now reads as Normal.
    world.config->hard = 2;
    EXPECT_EQ(Await(world.controller->GetLevelDifficultyAsync(1, {})), States::Normal);
}

TEST_F(WordGameLevelControllerTest, AFailingDifficultyLookup_IsNormalAndAnErrorLine) {
    world.bank->failReads = true;
    // In group C a working lookup would give Extreme, so Normal here can only come from the
    // failure.
    world.services->player->SetDiffGroup("C");
    EXPECT_EQ(Await(world.controller->GetLevelDifficultyAsync(1, {})), States::Normal);
    // Without a saga feature the saga difficulty fails the same way.
    world.saga->bank = nullptr;
    EXPECT_EQ(Await(world.controller->GetSagaLevelDifficultyAsync(1, {})), States::Normal);
    // The main and the saga lookup log the same text, so both failures are found by one comparison
    // and two lines are expected.
    std::size_t errors = 0;
    for (const auto& entry : world.services->logs->Entries()) {
        if (entry.Message == "Unable to get the difficulty of level 1.") {
            EXPECT_EQ(entry.Level, Logging::LogLevel::Error);
            ++errors;
        }
    }
    EXPECT_EQ(errors, 2u);
}

TEST_F(WordGameLevelControllerTest, ACancelledDifficultyLookup_EndsCancelled) {
    CancellationTokenSource source;
    // Cancelled before the call. Cancellation has to pass through to the caller and not be turned
    // into Normal, as other failures are.
    source.Cancel();
    auto task = world.controller->GetLevelDifficultyAsync(1, source.Token());
    EXPECT_THROW(Await(task), OperationCanceledException);
}

TEST_F(WordGameLevelControllerTest, MainAndSagaLevels_ComeWithTheirRulesRow) {
    // The level record and its rules row come from the same position: number 2 gives "lvl-8"
    // together with row 2.
    const auto main = Await(world.controller->PickLevelAsync(2));
    EXPECT_EQ(main.levelConfig.id, 2);
    EXPECT_EQ(main.levelConfig.c, 20);
    EXPECT_EQ(main.levelDto.id, "lvl-8");

    const auto saga = Await(world.controller->GetSagaLevelAsync(1));
    EXPECT_EQ(saga.levelConfig.id, 1);
    EXPECT_EQ(saga.levelDto.id, "lvl-7");

    world.bank->failReads = true;
    // Picking a level passes the read failure on, whereas the difficulty lookup replaces it with
    // Normal. Without a record there is no level to return.
    EXPECT_THROW(Await(world.controller->PickLevelAsync(1)), InvalidOperationException);
}

TEST_F(WordGameLevelControllerTest, SagaProvider_IsMadeOnceAndSeesALaterGroupChangeThroughTheConfiguration) {
    auto& provider = world.controller->SagaLevelEntryProvider();
    // Compares addresses: the second call must return the same object and not an equal one.
    EXPECT_EQ(&world.controller->SagaLevelEntryProvider(), &provider);

    // Group A reads difficulties_a (level 1: 0) until "saga_level_difficulties_a" moves the group to C.
    world.services->player->SetDiffGroup("A");
    EXPECT_EQ(Await(world.controller->GetSagaLevelDifficultyAsync(1, {})), States::Normal);
    // Set after the provider has been made and used, so the provider must look the key up at each
    // lookup. Level 1 then reads 2 from group C's difficulties in place of 0.
    world.configuration["saga_level_difficulties_a"] = "difficulties_c";
    EXPECT_EQ(Await(world.controller->GetSagaLevelDifficultyAsync(1, {})), States::Extreme);
    // The main levels keep their own keys.
    EXPECT_EQ(Await(world.controller->GetLevelDifficultyAsync(1, {})), States::Normal);
    // A change of the player's own group is read at the next lookup.
    world.configuration.clear();
    // With the redirection removed, group B's own value of 1 counts and gives Hard.
    world.services->player->SetDiffGroup("B");
    EXPECT_EQ(Await(world.controller->GetSagaLevelDifficultyAsync(1, {})), States::Hard);
    EXPECT_EQ(&world.controller->SagaLevelEntryProvider(), &provider);
}

// The controller is built by hand because the services here leave the saga out altogether. The
// load must end in an exception the caller can handle.
TEST_F(WordGameLevelControllerTest, WithoutSagaFeature_SagaLevelsFailToLoad) {
    WordGameLevelController::Services services;
    services.Feature = world.feature;
    services.Player = world.services->player;
    services.Config = world.config;
    WordGameLevelController controller(services);
    EXPECT_THROW(Await(controller.GetSagaLevelAsync(1)), InvalidOperationException);
}

struct DailyTextCase {
    const char* name;
    std::string text;
};

TEST_F(WordGameLevelControllerTest, DailyChaseLevel_ReadsTheRecordWithOrWithoutALeadCharacter) {
    const std::string record = OneWordRecord("chase-7", "bee");
    // The UTF-8 byte-order mark is three bytes and "#" is one, and in both cases the record must
    // come out the same as from the plain text.
    const DailyTextCase cases[] = {
        {"plain", record},
        {"byte-order mark", "\xEF\xBB\xBF" + record},
        {"other lead character", "#" + record},
    };
    // The next main level is 41 + 1 = 42, and this becomes the rules' id whatever the chase record
    // is called.
    world.services->player->SetLevel(41);
    for (const auto& c : cases) {
        world.dailyChase->files["chase.json"] = c.text;
        // Declared inside the loop, so values read in one pass cannot satisfy the checks of the
        // next.
        WordPuzzleChunkLevelDto level;
        WordLevelRulesV2 rules;
        ASSERT_TRUE(world.controller->TryGetDailyChaseLevel("chase.json", level, rules)) << c.name;
        EXPECT_EQ(level.id, "chase-7") << c.name;
        // Must stop the test when the words are absent, because the next line reads the optional.
        ASSERT_TRUE(level.ws.has_value()) << c.name;
        EXPECT_EQ(level.ws->at(0).w, "bee") << c.name;
        // The level number of a daily-chase level is the next main level's.
        EXPECT_EQ(rules.id, 42) << c.name;
        EXPECT_EQ(rules.d, 0);
        EXPECT_EQ(rules.c, 0);
        EXPECT_EQ(rules.s, 0);
    }
}

TEST_F(WordGameLevelControllerTest, DailyChaseLevel_MissingGivesFalseAndEmptyOutputs_BrokenTextFails) {
    WordPuzzleChunkLevelDto level;
    // Filled beforehand to show that a missing file resets both outputs and does not leave a
    // caller with the previous level.
    level.id = "left over";
    WordLevelRulesV2 rules;
    rules.id = 9;
    EXPECT_FALSE(world.controller->TryGetDailyChaseLevel("none.json", level, rules));
    EXPECT_FALSE(level.id.has_value());
    EXPECT_EQ(rules.id, 0);

    // A file with nothing in it, one with just the byte-order mark and one cut off after the key.
    // A file that exists but cannot be read as a level throws; false is kept for a missing one.
    for (const std::string& text : {std::string(), std::string("\xEF\xBB\xBF"), std::string("{\"id\":")}) {
        world.dailyChase->files["broken.json"] = text;
        EXPECT_THROW(world.controller->TryGetDailyChaseLevel("broken.json", level, rules), FormatException)
            << "text of " << text.size() << " bytes";
    }
}

TEST_F(WordGameLevelControllerTest, NextLevelLoaded_OnlyOnceItsChunkIsOnTheDevice) {
    // The next level is 5, so four levels on the device are one short and five are enough.
    world.services->player->SetLevel(4);
    world.bank->levelsOnDevice = 4;
    EXPECT_FALSE(world.controller->IsNextLevelLoaded());
    world.bank->levelsOnDevice = 5;
    EXPECT_TRUE(world.controller->IsNextLevelLoaded());
}

TEST_F(WordGameLevelControllerTest, RetryNextLevelDownloading_StartsAnUpdateOnlyWhenNoneRuns) {
    world.services->player->SetLevel(4);
    // Drops earlier entries, so the list shows just what the retries add.
    world.bank->updates.clear();
    // While a download runs, a retry does nothing; the second call, made once it has ended, asks
    // for level 5.
    world.bank->downloading = true;
    world.controller->RetryNextLevelDownloading();
    EXPECT_TRUE(world.bank->updates.empty());
    world.bank->downloading = false;
    world.controller->RetryNextLevelDownloading();
    EXPECT_EQ(world.bank->updates, std::vector<std::string>{"en 5"});
}

} // namespace
} // namespace Corvella::Tillora::Testing
