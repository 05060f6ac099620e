/*
 * Checks which analytics events a level sends and what they carry, mostly by comparing their text.
 * A game is built from the new-level plugin list, played on a fake clock, and taken by hand
 * through the hooks for board setup, completion or quit; the analytics service records the events
 * in order. Events, clock and player data all live in the shared services, so boosters, season,
 * tournament and provider are set there before the plugins are made.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/TilloraPuzzlePlugin.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;
using WordPuzzle::WordPuzzleGame;

class WordGameAnalyticsPluginTest : public ::testing::Test {
protected:
    // Relies on analytics being the first plugin of the level; if another plugin came first, the
    // cast would give null and callers that dereference the result would crash.
    std::shared_ptr<WordGameAnalyticsPlugin> Analytics(const WordPuzzleGame& game) {
        return std::dynamic_pointer_cast<WordGameAnalyticsPlugin>(game.Plugins()[0]);
    }
    // Reveals a cell without playing a word; the trigger's type decides which booster the reveal
    // is counted for.
    void Reveal(WordPuzzleGame& game, std::int32_t x, std::int32_t y, WordPuzzle::TriggerPtr trigger) {
        game.RevealCells({game.Grid().GetCellAt(x, y)}, std::move(trigger));
    }
    std::vector<std::string> Events() const { return services->analytics->EventTexts(); }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
};

TEST_F(WordGameAnalyticsPluginTest, ALevelPlayedThroughReportsEveryStepWithItsParameters) {
    services->tiles->enabled = true;
    services->tiles->tileId = 4;
    auto game = NewGame(*services, NewLevelPlugins(*services, /*withSave*/ true));
    game->Start(0);
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
    services->clock->Advance(5s);

    // The moves left run from 20 to 19 after zzz, still 19 after the hammer and act, 18 after cat
    // and 17 after top. That gives remaining_moves in the events and moves_used=3 at the end.
    game->PlayWord("zzz"); // a wrong word uses a move; boosters and extra words do not
    // The t belongs to both words, so this one reveal shows up as a crossing character in both
    // word_found events.
    Reveal(*game, 2, 0, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>()); // the crossing t
    game->PlayWord("act");
    game->PlayWord("cat");
    // Reveals the o of top, so visible_chars_by_fireworks goes from 0 to 1 between the two
    // word_found events. The hammer count stays 1 in both: the counters cover the level so far.
    Reveal(*game, 2, 1, std::make_shared<WordPuzzleInGameFireworksTrigger>());
    // With the 5 s before the first word this makes total_time=15 and an end stamp 15 after the
    // start stamp.
    services->clock->Advance(10s);
    game->PlayWord("top");
    ASSERT_TRUE(game->IsCompleted());
    // Earnings must be set before the completion hook, which writes them into level_ended_a.
    Analytics(*game)->SetEarnings(40, 1);
    TilloraPuzzlePluginHooks::OnLevelComplete(*game, nullptr, game->Funnel());

    const std::string vip = "is_vip_level:False;is_active_vip:False;is_vip_level:False;vip_level:7;";
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  "level_started(level_config_id=7, level_id=lvl-7, level_df=2, ant_activated=0, pecker_activated=0, "
                  "PreGameMagicWand_activated=0, PreGameFireworks_activated=0, AntUnlimited_activated=0, "
                  "PeckerUnlimited_activated=0, PreGameMagicWandUnlimited_activated=0, "
                  "PreGameFireworksUnlimited_activated=0, game_funnel_id=game-1, is_daily_challenge=False, vip_info=" +
                      vip + ")",
                  "extra_word_found(level_config_id=7, level_id=lvl-7, remaining_moves=19, remaining_words=cat, top, "
                  "word=act, game_funnel_id=game-1)",
                  "word_found(game_type=word, level_config_id=7, level_id=lvl-7, remaining_moves=18, "
                  "remaining_words=top, word=cat, visible_letters=cat, wrong_moves=1, visible_chars_by_hammer=1, "
                  "visible_chars_by_fireworks=0, visible_chars_by_magic_wands=0, visible_cross_chars_by_hint=1, "
                  "game_funnel_id=game-1)",
                  "word_found(game_type=word, level_config_id=7, level_id=lvl-7, remaining_moves=17, "
                  "remaining_words=, word=top, visible_letters=top, wrong_moves=1, visible_chars_by_hammer=1, "
                  "visible_chars_by_fireworks=1, visible_chars_by_magic_wands=0, visible_cross_chars_by_hint=1, "
                  "game_funnel_id=game-1)",
                  "level_ended_a(event_ID=game-1, level_config_id=7, level_id=lvl-7, moves_used=3, coins_earned=40, "
                  "shovels_earned=1, game_funnel_id=game-1, is_daily_challenge=False, challenge_rating=0, "
                  "pause_num=0, total_time=15)",
                  "level_ended_b(event_ID=game-1, hammers_used=1, fireworks_used=1, bomb_used=0, "
                  "ingame_pecker_used=0, ants_used=0, woodpeckers_used=0, pregame_fireworks_used=0, "
                  "pregame_magic_wand_used=0, magic_wands_used=0, level_start_ts=1700000000, "
                  "level_end_ts=1700000015, game_funnel_id=game-1, vip_info=" +
                      vip + ", extra_params=mistakes:1;tile_id:4;is_daily_challenge:False;challenge_rating:0;" +
                      "beetles_used:0;)",
              }));
}

TEST_F(WordGameAnalyticsPluginTest, LevelStarted_UnlimitedBoostersWinOverChosenOnes) {
    SetBalance(*services->player, SkuId::AntUnlimited, 10);
    services->boosters->chosen = {SkuId::Ant, SkuId::Pecker};
    auto game = NewGame(*services, NewLevelPlugins(*services, false));
    game->Start(0);

    const auto text = Events().at(0);
    for (const char* expected :
         {"ant_activated=0", "pecker_activated=1", "AntUnlimited_activated=1", "PeckerUnlimited_activated=0"}) {
        // The separators around the expected text force a whole parameter, so a longer name or
        // value that merely contains it does not match. The unlimited Ant turns ant_activated off,
        // while Pecker, given no unlimited balance, stays activated as chosen.
        EXPECT_NE(text.find(std::string(", ") + expected + ","), std::string::npos) << expected;
    }
}

TEST_F(WordGameAnalyticsPluginTest, OptionalParametersAppearOnlyWhenTheirSourceDoes) {
    struct Case {
        GameMode mode;
        std::optional<std::string> farmType;
        bool tournament;
        std::optional<std::int32_t> questItems;
        std::string startTail;
        std::string extraTail;
    };
    // The first case has a farm type but is no season room, so no seasonal_name is sent. The
    // second is a season room without a farm type, so the parameter is sent empty.
    const Case cases[] = {
        {GameMode::Word, "spring", false, std::nullopt, "vip_level:7;)", "beetles_used:0;)"},
        {GameMode::SeasonRoom, std::nullopt, false, std::nullopt, "vip_level:7;, seasonal_name=)",
         "beetles_used:0;seasonal_name:;)"},
        {GameMode::SeasonRoom, "spring", true, 5, "vip_level:7;, seasonal_name=spring, is_tournament=True)",
         "beetles_used:0;items_amount:5;seasonal_name:spring;)"},
    };
    for (const auto& c : cases) {
        // Fresh services keep the events and settings of the former case out of this one.
        services = std::make_shared<PluginServices>();
        services->switchController->farmType = c.farmType;
        services->seasonalQuest->collected = c.questItems;
        if (c.tournament) {
            services->tournaments->tournament = std::make_shared<FakeTournament>();
            services->tournaments->campaign = std::make_shared<FakeCampaign>();
        }
        auto game = NewGame(*services, NewLevelPlugins(*services, false, c.mode));
        game->Start(0);
        game->PlayWord("cat");
        game->PlayWord("top");
        TilloraPuzzlePluginHooks::OnLevelComplete(*game, nullptr, game->Funnel());

        const auto events = services->analytics->Events();
        EXPECT_TRUE(events.front().ToString().ends_with(c.startTail)) << events.front().ToString();
        EXPECT_TRUE(events.back().ToString().ends_with(c.extraTail)) << events.back().ToString();
        EXPECT_EQ(events[1].ToString().find("items_amount=") != std::string::npos, c.questItems.has_value());
        // level_ended_a and level_ended_b come last, so the tournament event, when sent, is third
        // from the end; without a tournament that place holds the word_found of top.
        EXPECT_EQ(events[events.size() - 3].Name == "level_ended_tournament", c.tournament);
    }
}

TEST_F(WordGameAnalyticsPluginTest, QuitWithoutSavingSendsLevelQuitAndFocusPausesTheClock) {
    auto game = NewGame(*services, NewLevelPlugins(*services, false));
    game->Start(0);
    auto analytics = Analytics(*game);
    // 3 s and 2.5 s in focus make 5.5 s, saved as 5 whole seconds. The hour without focus and the
    // minute after the quit are left out.
    services->clock->Advance(3s);
    analytics->OnApplicationFocus(false);
    services->clock->Advance(1h);
    analytics->OnApplicationFocus(true);
    services->clock->Advance(2500ms);

    TilloraPuzzlePluginHooks::OnLevelQuit(*game, nullptr, game->Funnel());
    services->clock->Advance(1min);

    EXPECT_EQ(Events().back(), "level_quit()");
    EXPECT_EQ(analytics->GetState(), (WordGameAnalyticsPlugin::State{GameMode::Word, 5}));
}

TEST_F(WordGameAnalyticsPluginTest, AFailingProviderNeverReachesTheLevel) {
    struct Failing final : Analytics::IAnalyticsProvider {
        void LogEvent(const Analytics::AnalyticsEvent&) override { throw std::runtime_error("analytics down"); }
        void SetUserPropertyValue(const Analytics::AnalyticsParameter&) override {}
    };
    // Done before the plugins are made, so that the analytics plugin works with the failing
    // provider.
    services->registry.Add<Analytics::IAnalyticsProvider>(std::make_shared<Failing>());
    auto game = NewGame(*services, NewLevelPlugins(*services, false));

    EXPECT_NO_THROW(game->Start(0));
    EXPECT_NO_THROW(game->PlayWord("cat"));
    // One guard covers the whole level end, so a failure there adds a single error, not one for
    // each closing event.
    EXPECT_NO_THROW(TilloraPuzzlePluginHooks::OnLevelComplete(*game, nullptr, game->Funnel()));
    std::size_t errors = 0;
    for (const auto& entry : services->logs->Entries()) {
        errors += entry.Message == "Unexpected exception" ? 1 : 0;
    }
    EXPECT_EQ(errors, 3u); // level_started, word_found, and the level end guard
}

TEST_F(WordGameAnalyticsPluginTest, Constructor_RequiresItsServices) {
    States::ServiceRegistry empty;
    EXPECT_THROW(WordGameAnalyticsPlugin(empty, nullptr, nullptr, nullptr, GameMode::Word), InvalidOperationException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
