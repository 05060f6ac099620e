/*
 * Plays a two-word board with the rush plugin attached and checks the stage clock, the pay, the
 * saved state and the analytics event. The fixture starts a rush whose first stage lasts 180 s,
 * and Play hands a test a started game with a new plugin in it. Tests then move the level's clock
 * by hand and read the time, mostly through Tick. The clock does not run before the tip is
 * watched, so a test that needs it running calls WatchTip before Play. The plugin reaches the
 * feature through the level's services, so the feature is registered before Play.
 */
#include "LevelRushTestSupport.h"

#include "events/levelrush/WordPuzzleLevelRushPlugin.h"

#include "puzzle/plugins/PluginTestSupport.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Plugin = WordPuzzleLevelRushPlugin;
using namespace std::chrono_literals;

class LevelRushPluginTest : public ::testing::Test, public RushFixture {
protected:
    // The order matters: the campaign record is stored before Start, and the started feature is
    // registered before a plugin is built. The first stage gets 3 minutes in place of 4, the 180 s
    // the tests count down from.
    LevelRushPluginTest() {
        auto stages = ThreeFiveSeven();
        stages[0].minutes = 3;
        Configure({RushCampaign(1, LevelRushTypes::SKU, stages)});
        feature = Start();
        Started(*feature);
        level->registry.Add<LevelRushFeature>(feature);
        // The serializer is told of the rush plugin's entry, and the saves share the same object,
        // so saving and restoring both know the rush's state.
        level->serializer = std::make_shared<TilloraPluginSerializer>(
            level, TilloraPluginSerializer::AdditionalEntries{LevelRushPluginEntries::SerializerEntry(level)});
        level->saves->serializer = level->serializer;
    }
    // Records the tip as seen before the plugin exists, so its clock runs from the start of play.
    // The record goes into level->player, while Coins reads the fixture's own player.
    void WatchTip() { level->player->Tutorials().Add(Plugin::TutorialName); }
    // A level of "cat" and "top" carrying the rush (and the save plugin when asked).
    std::shared_ptr<WordPuzzle::WordPuzzleGame> Play(std::optional<Plugin::State> state = std::nullopt,
                                                     bool saved = false) {
        plugin = std::make_shared<Plugin>(level->ServiceProvider(), std::move(state));
        std::vector<WordPuzzle::PluginPtr> plugins{plugin};
        if (saved) {
            plugins.push_back(std::make_shared<WordPuzzleGameSavePlugin>(level->WordGameFeature(), std::nullopt));
        }
        auto game = ItemGame(*level, CatTopJson(), plugins);
        game->Start(0);
        return game;
    }
    std::chrono::milliseconds Tick() {
        // Preset to a value no test expects, so a TickTime that leaves its argument alone shows up
        // as a mismatch. The bool it returns is dropped here; tests that need it call TickTime
        // directly.
        std::chrono::milliseconds left{-1};
        plugin->TickTime(left);
        return left;
    }
    LevelRushLastLevelData Data() const {
        LevelRushLastLevelData data;
        EXPECT_TRUE(plugin->TryGetLevelData(data));
        return data;
    }
    LevelRushCampaign& Rush() const { return *feature->CurrentCampaign(); }

    std::shared_ptr<PluginServices> level = std::make_shared<PluginServices>();
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<Plugin> plugin;
};

TEST_F(LevelRushPluginTest, TheClockStartsAtTheStageTimeAfterTheTipAndStopsAtZero) {
    auto game = Play();
    // The out values start unlike the expected ones, so the checks below fail if TryGetState does
    // not write them.
    std::int32_t stageId = 0;
    bool paused = true;
    std::chrono::seconds time{};
    bool needTip = false;
    ASSERT_TRUE(plugin->TryGetState(stageId, paused, time, needTip));
    EXPECT_EQ(stageId, 1);
    EXPECT_FALSE(paused);
    EXPECT_EQ(time, 180s);
    EXPECT_TRUE(needTip);
    EXPECT_FALSE(plugin->IsClockRunning()) << "not before the tip";
    level->clock->Advance(20s);
    std::chrono::milliseconds left{};
    EXPECT_FALSE(plugin->TickTime(left));

    plugin->OnUserWatchedTutorial();
    EXPECT_TRUE(level->player->Tutorials().Contains(Plugin::TutorialName));
    // 180 - 150 leaves 30 s; had the 20 s before the tip counted, it would be 10. The 31 s that
    // follow overshoot by one, and the time stops at 0 rather than at -1.
    level->clock->Advance(150s);
    EXPECT_EQ(Tick(), 30s) << "the time before the tip is not counted";
    level->clock->Advance(31s);
    EXPECT_EQ(Tick(), 0ms);
    EXPECT_FALSE(plugin->IsClockRunning());
    EXPECT_FALSE(plugin->TickTime(left)) << "zero reached once";
}

TEST_F(LevelRushPluginTest, TheClockTakesThePlayTimeWhateverTheNumberOfTicks) {
    // Steps of 1000, 100 and 4 ms are exact divisions, so each round moves the clock by one second
    // in total. Rounding at each tick would show in the round of 250. The last Tick adds no time
    // and reads 180 - 1 = 179 s.
    for (const int ticks : {1, 10, 250}) {
        WatchTip();
        auto game = Play();
        for (int i = 0; i < ticks; ++i) {
            level->clock->Advance(1000ms / ticks);
            Tick();
        }
        EXPECT_EQ(Tick(), 179s) << ticks << " ticks in one second";
    }
}

TEST_F(LevelRushPluginTest, TimeAwayFromTheGameIsNotPlayTime) {
    WatchTip();
    auto game = Play();
    level->clock->Advance(10s);
    plugin->SetApplicationPaused(true);
    // Ten minutes would empty the 170 s left more than three times over, so paused time that leaks
    // in is plain to see. After the resume just the next 5 s count: 170 - 5 = 165.
    level->clock->Advance(600s);
    EXPECT_EQ(Tick(), 170s) << "paused";
    plugin->SetApplicationPaused(false);
    level->clock->Advance(5s);
    EXPECT_EQ(Tick(), 165s);
}

TEST_F(LevelRushPluginTest, BuyingTimeTwiceCountsBothAndRestartsAtTheExtraTime) {
    WatchTip();
    auto game = Play();
    // One second past the 180 s. The overrun is not taken from the bought time, which starts at
    // the full 60 s; the second purchase repeats this after 61 s.
    level->clock->Advance(181s);
    ASSERT_EQ(Tick(), 0ms);
    plugin->AddExtraTime();
    EXPECT_EQ(Tick(), 60s);
    level->clock->Advance(61s);
    ASSERT_EQ(Tick(), 0ms);
    plugin->AddExtraTime();
    EXPECT_TRUE(plugin->IsClockRunning());
    EXPECT_EQ(Tick(), 60s);
    const auto data = Data();
    EXPECT_EQ(data.State, LevelRushLevelState::Save);
    EXPECT_EQ(data.SaveCount, 2);
    EXPECT_EQ(data.CoinsSpent, 200);
    ASSERT_TRUE(plugin->GetState());
    EXPECT_EQ(plugin->GetState()->ld.sc, 2);
    EXPECT_EQ(plugin->GetState()->ld.cs, 200);
}

TEST_F(LevelRushPluginTest, ARestoredLevelResumesItsTimeAndAFailedOneKeepsTheClockOff) {
    struct Case {
        Plugin::State state;
        std::chrono::milliseconds left;
        bool running;
        const char* log;
    };
    // States 0 and 3 resume with the clock on, state 2 with it off. A negative time is raised to 0
    // but leaves the clock running, and the unknown state 9 turns it off; those two rows also
    // expect one log line. TimeLeft is read without a tick, so it shows the time as restored.
    for (const Case& c : {Case{{42, {.s = 0}}, 42s, true, nullptr}, Case{{42, {.s = 3, .sc = 1}}, 42s, true, nullptr},
                          Case{{42, {.s = 2}}, 42s, false, nullptr},
                          Case{{-5, {.s = 0}}, 0s, true, "The saved level rush time -5 is negative; 0 is taken"},
                          Case{{42, {.s = 9}},
                               42s,
                               false,
                               "The saved level rush level state 9 is unknown; the level is taken as failed"}}) {
        logs->Clear();
        WatchTip();
        auto game = Play(c.state);
        EXPECT_EQ(plugin->IsClockRunning(), c.running) << Json::DefaultSettings::ToJson(c.state);
        EXPECT_EQ(plugin->TimeLeft(), c.left) << Json::DefaultSettings::ToJson(c.state);
        if (c.log != nullptr) {
            EXPECT_EQ(CountOf("LevelRush", c.log), 1U);
        }
    }
}

TEST_F(LevelRushPluginTest, CompletingTheBoardInTimePaysTheStageOnceAndCountsTheLevel) {
    WatchTip();
    auto game = Play();
    const std::int64_t coins = Coins();
    game->PlayWord("cat");
    EXPECT_EQ(Coins(), coins) << "not before the board is complete";
    game->PlayWord("top");
    ASSERT_TRUE(game->IsCompleted());
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Rush().Streak(), 1);
    EXPECT_FALSE(plugin->IsClockRunning());
    const auto data = Data();
    EXPECT_EQ(data.State, LevelRushLevelState::Pass);
    EXPECT_EQ(data.RewardAmount, 50);
    std::string saved;
    ASSERT_TRUE(player->Features().TryGetValue(LevelRushFeature::FeatureTag, saved));
    // The test asks for no save: the paying move itself has stored the progress, so pay and
    // progress stay together.
    EXPECT_EQ(saved, R"({"id":1,"iss":true,"p":1,"lsp":0,"isef":false})") << "stored with the reward";

    // The same level restored from a save taken after the paying move: nothing is paid again.
    const auto state = plugin->GetState();
    ASSERT_TRUE(state);
    // This board is unfinished again and completing it could pay a second time; the passed state
    // handed to the plugin is what prevents that.
    auto restored = Play(state);
    restored->PlayWord("cat");
    restored->PlayWord("top");
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Rush().Streak(), 1);
}

// Running out of moves ends the game with the board unfinished: no pay, no progress, the clock going on; the moves
// bought open it again, and the board completed then pays the stage once.
TEST_F(LevelRushPluginTest, RunningOutOfMovesPaysNothingAndTheBoardCompletedWithBoughtMovesPaysOnce) {
    WatchTip();
    auto game = Play();
    const std::int64_t coins = Coins();
    game->SetMaxTurns(1);
    game->PlayWord("cat");
    // IsCompleted is true for a game out of moves as well as for a finished board, so it is not
    // enough on its own as a sign to pay.
    ASSERT_TRUE(game->IsCompleted()) << "out of moves";
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Rush().Streak(), 0);
    EXPECT_EQ(Data().State, LevelRushLevelState::Started);
    EXPECT_EQ(Data().RewardAmount, 0);
    EXPECT_TRUE(plugin->IsClockRunning());
    game->SetMaxTurns(6);
    ASSERT_FALSE(game->IsCompleted()) << "moves bought";
    game->PlayWord("top");
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Rush().Streak(), 1);
    EXPECT_EQ(Data().State, LevelRushLevelState::Pass);
    EXPECT_FALSE(plugin->IsClockRunning());
}

TEST_F(LevelRushPluginTest, TheSavedLevelKeepsItsTimeAndDataThroughTheSerializer) {
    WatchTip();
    auto game = Play(std::nullopt, true);
    // 180 - 138.5 leaves 41.5 s, which is saved as 41: the half second is dropped and the restored
    // level goes on from 41 s.
    level->clock->Advance(138500ms);
    Tick();
    game->PlayWord("cat");
    EXPECT_EQ(SavedState(*level, *game, Plugin::PluginId),
              R"({"sl":41,"ld":{"s":0,"sc":0,"cs":0,"te":0,"sid":1,"rwa":0}})")
        << "whole seconds";
    auto restored = SaveAndRestore(*level, *game);
    const auto restoredPlugin = PluginOf<Plugin>(*restored);
    ASSERT_NE(restoredPlugin, nullptr);
    EXPECT_EQ(restoredPlugin->TimeLeft(), 41s);
    EXPECT_TRUE(restoredPlugin->IsClockRunning());
}

TEST_F(LevelRushPluginTest, AFailedLevelPaysNothingAndGivingUpResetsTheRush) {
    WatchTip();
    Rush().AddProgress(2, LevelFunnel());
    auto game = Play();
    level->clock->Advance(200s);
    ASSERT_EQ(Tick(), 0ms);
    plugin->ResetProgress();
    EXPECT_EQ(Rush().Streak(), 0);
    EXPECT_TRUE(Rush().IsEverFailed());
    std::int32_t stageId = 0;
    bool paused = false;
    std::chrono::seconds time{};
    bool needTip = false;
    EXPECT_FALSE(plugin->TryGetState(stageId, paused, time, needTip));
    // Read after the reset, so the check covers the words played on: the board is completed, but a
    // given-up level adds neither coins nor progress.
    const std::int64_t coins = Coins();
    game->PlayWord("cat");
    game->PlayWord("top");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Rush().Streak(), 0);
}

TEST_F(LevelRushPluginTest, QuittingResetsTheRushOnlyWhenTheLevelIsNotSaved) {
    for (const bool saved : {false, true}) {
        WatchTip();
        Rush().AddProgress(4, LevelFunnel());
        auto game = Play(std::nullopt, saved);
        // One of the two words, so the board is unfinished when the player quits. With the save
        // plugin present the streak of 4 stays; without it quitting loses the streak.
        game->PlayWord("cat");
        plugin->OnLevelQuit(*game, nullptr, LevelFunnel());
        EXPECT_EQ(Rush().Streak(), saved ? 4 : 0) << (saved ? "saved" : "not saved");
        Rush().ClearProgress(LevelFunnel());
    }
}

TEST_F(LevelRushPluginTest, TheLevelEndedEventReportsTheLevel) {
    WatchTip();
    auto game = Play();
    // The event's numbers start here: trophies add up to 5 + 10 = 15, and the one purchase after
    // 181 s gives one save for 100 coins.
    plugin->OnTournamentProgress(TournamentProgressChangedMessage(5));
    plugin->OnTournamentProgress(TournamentProgressChangedMessage(10));
    level->clock->Advance(181s);
    Tick();
    plugin->AddExtraTime();
    game->PlayWord("cat");
    game->PlayWord("top");
    level->analytics->Clear();
    plugin->OnLevelComplete(*game, nullptr, LevelFunnel());
    EXPECT_EQ(level->analytics->EventTexts(),
              (std::vector<std::string>{"trophy_rush_level_ended(event_ID=game-1, level_id=lvl-7, rush_stage=1, "
                                        "did_win=True, did_save=True, saves_cnt=1, saves_coins_spent=100, "
                                        "rush_streak=1, rush_reward_type=Coins, level_trophies=15, "
                                        "rush_reward_amount=50)"}));
}

TEST_F(LevelRushPluginTest, WithoutARunningRushThePluginStaysIdle) {
    Rush().AddProgress(0, LevelFunnel());
    // Created without InitializeAsync, so it runs no campaign. Registered under the same type as
    // the started feature, it is the one a plugin built afterwards finds, and then even a watched
    // tip does not start the clock.
    auto idle = Features::AbstractFeature::Create<LevelRushFeature>(Context(), Features::FeatureOptions{},
                                                                    LevelRushFeaturesByType{});
    level->registry.Add<LevelRushFeature>(idle);
    WatchTip();
    auto game = Play();
    EXPECT_FALSE(plugin->GetState());
    EXPECT_FALSE(plugin->IsClockRunning());
    EXPECT_THROW(plugin->Campaign(), InvalidOperationException);
    game->PlayWord("cat");
    game->PlayWord("top");
    level->analytics->Clear();
    plugin->OnLevelComplete(*game, nullptr, LevelFunnel());
    EXPECT_TRUE(level->analytics->EventTexts().empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
