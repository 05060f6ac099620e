/*
 * Exercises the tournaments plugin through whole games on a two-word level, with fakes for the
 * solo and team tournaments. A found word adds the campaign's trophies to an open transaction and
 * to the plugin's saved state; completing the game commits the transaction and quitting rolls it
 * back. The fixture owns the services and both fake tournaments, so a test adjusts those first,
 * then calls Start, plays words and reads the transactions, player variables and logs. Tests on
 * restored saves, reopened games and extreme sums check that trophies are neither lost nor counted
 * twice.
 */
#include "PluginTestSupport.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Tillora::Testing {
namespace {

using Status = FakeTransaction::Status;
using Tournaments = WordPuzzleTournamentsPlugin;

class TournamentsPluginTest : public ::testing::Test {
protected:
    // Solo and team get different trophies per word, 3 and 2, so a mix-up of the two campaigns
    // shows up as a wrong sum. Member initializers run before this body, so services, solo and
    // team already exist here.
    TournamentsPluginTest() {
        services->tournaments->tournament = solo;
        services->tournaments->campaign = std::make_shared<FakeCampaign>();
        services->tournaments->campaign->data["spw"] = 3;
        services->teams->tournament = team;
        services->teams->campaign = std::make_shared<FakeCampaign>();
        services->teams->campaign->data["spw"] = 2;
    }

    // A game of the cat/top level with the config and tournaments plugins, started.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> Start(std::optional<Tournaments::State> state = std::nullopt,
                                                      std::int32_t moves = 20) {
        // Replaces the plugin of an earlier Start; the earlier game keeps its own through its
        // plugin list. A test that calls Start twice must read the old plugin's state before the
        // second call.
        plugin = std::make_shared<Tournaments>(services->ServiceProvider(), state);
        auto game = NewGame(*services,
                            {std::make_shared<WordPuzzleLevelConfigPlugin>(services->PlayerInventory(),
                                                                           WordPuzzleLevelConfigPlugin::State{}),
                             plugin},
                            moves);
        game->Start(0);
        return game;
    }

    // Reveals the whole board in one RevealCells call, so both words complete within a single
    // move. The cells are collected as pointers into the grid, which is why the loop binds them by
    // reference.
    static void RevealAll(WordPuzzle::WordPuzzleGame& game) {
        std::vector<WordPuzzle::WordPuzzleCell*> cells;
        for (auto& cell : game.Grid()) {
            if (cell.IsUnrevealed()) {
                cells.push_back(&cell);
            }
        }
        game.RevealCells(cells, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
    }

    // Keeps just the plugin's own category, so messages from other plugins or the engine cannot
    // disturb the exact comparison of lines.
    std::vector<std::string> Logs() const {
        std::vector<std::string> lines;
        for (const auto& entry : services->logs->Entries()) {
            if (entry.Category == "Tournaments") {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<FakeTournament> solo = std::make_shared<FakeTournament>();
    std::shared_ptr<FakeTournament> team = std::make_shared<FakeTournament>();
    std::shared_ptr<Tournaments> plugin;
};

TEST_F(TournamentsPluginTest, WordsBecomeTrophiesCommittedWhenTheGameCompletes) {
    auto game = Start();
    ASSERT_EQ(solo->transactions.opened.size(), 1u);
    EXPECT_EQ(solo->transactions.opened[0].first, "WordGame");

    game->PlayWord("cat");
    EXPECT_EQ(plugin->GetState(), (Tournaments::State{3, 2}));
    std::int32_t trophies = 0;
    bool paused = true;
    ASSERT_TRUE(plugin->TryGetRegularTournamentInitialState(trophies, paused));
    EXPECT_EQ(trophies, 3);
    EXPECT_FALSE(paused);

    game->PlayWord("top");

    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(solo->CommittedScore(), 6);
    // The team's trophies per word are its own campaign's.
    EXPECT_EQ(team->CommittedScore(), 4);
    EXPECT_EQ(IntVar(*services->player, "team_tournaments_level_count"), 1);
    EXPECT_EQ(IntVar(*services->player, "tournaments_level_count"), 1);
    // The trophies now belong to the tournaments, so a completed game has no state left to save;
    // otherwise a restore would add them again.
    EXPECT_EQ(plugin->GetState(), std::nullopt);
    Tournaments::WordReward reward;
    // Popping a reward removes it: the first call yields 3 for the word and 6 for the running
    // total, the second finds nothing and logs that.
    ASSERT_TRUE(plugin->TryPopRegularTournamentReward("top", reward));
    EXPECT_EQ(reward, (Tournaments::WordReward{3, 6}));
    EXPECT_FALSE(plugin->TryPopRegularTournamentReward("top", reward));
    EXPECT_EQ(Logs(), (std::vector<std::string>{
                          "Regular tournament. Rewarding cat with 3 trophies. Total is 3",
                          "Teams tournament. Rewarding cat with 2 trophies. Total is 2",
                          "Regular tournament. Rewarding top with 3 trophies. Total is 6",
                          "Teams tournament. Rewarding top with 2 trophies. Total is 4",
                          "Regular tournament. Displaying top with 3 trophies. Total is 6",
                          "Regular tournament. Unable to find reward for top to display",
                      }));
}

TEST_F(TournamentsPluginTest, AMoveRevealingTwoWordsCountsEachWord) {
    services->teams->tournament = nullptr;
    auto game = Start();

    RevealAll(*game);

    EXPECT_EQ(solo->CommittedScore(), 6);
    Tournaments::WordReward reward;
    EXPECT_TRUE(plugin->TryPopRegularTournamentReward("cat", reward));
    EXPECT_TRUE(plugin->TryPopRegularTournamentReward("top", reward));
}

TEST_F(TournamentsPluginTest, PausedFeaturesEarnNothingAndDoNotCountTheLevel) {
    services->tournaments->paused = true;
    services->teams->paused = true;
    auto game = Start();

    game->PlayWord("cat");
    game->PlayWord("top");

    // A solo transaction is still opened and committed while paused, but it carries no trophies.
    // The level counters stay unset rather than zero.
    EXPECT_EQ(solo->transactions.opened[0].second->status, Status::Committed);
    EXPECT_EQ(solo->CommittedScore(), 0);
    EXPECT_EQ(team->CommittedScore(), 0);
    EXPECT_EQ(IntVar(*services->player, "team_tournaments_level_count"), std::nullopt);
    EXPECT_EQ(IntVar(*services->player, "tournaments_level_count"), std::nullopt);
}

TEST_F(TournamentsPluginTest, WithoutInternetNoTeamTransactionIsOpened) {
    services->network->reachable = false;
    services->tournaments->campaign = nullptr; // one trophy per word without a campaign
    auto game = Start();

    game->PlayWord("cat");
    game->PlayWord("top");

    EXPECT_TRUE(team->transactions.opened.empty());
    // The solo side does not depend on the network: it still earns one trophy for each of the two
    // words.
    EXPECT_EQ(solo->CommittedScore(), 2);
    EXPECT_EQ(IntVar(*services->player, "team_tournaments_level_count"), std::nullopt);
    // Starting from -1 shows that the method resets trophies to 0 even when it returns false.
    std::int32_t trophies = -1;
    bool paused = true;
    EXPECT_FALSE(plugin->TryGetTeamsTournamentInitialState(trophies, paused));
    EXPECT_EQ(trophies, 0);
}

TEST_F(TournamentsPluginTest, QuitRollsBackAndARestoredLevelAddsTheSavedTrophiesAgain) {
    auto game = Start();
    game->PlayWord("cat");
    plugin->OnLevelQuit(*game, nullptr, game->Funnel());
    EXPECT_EQ(solo->transactions.opened[0].second->status, Status::RolledBack);
    EXPECT_EQ(team->transactions.opened[0].second->status, Status::RolledBack);
    // The save written after the quit still carries the trophies.
    const auto saved = plugin->GetState();
    EXPECT_EQ(saved, (Tournaments::State{3, 2}));

    // The new game starts with cat hidden again, so it can be found a second time. The restored 3
    // trophies go into a fresh transaction at the start, then two words add 3 each: 3 + 3 + 3 = 9,
    // and for the team 2 + 2 + 2 = 6.
    auto restored = Start(saved);

    EXPECT_EQ(solo->transactions.GetTransactionItems("WordGame"), 3);
    EXPECT_EQ(team->transactions.GetTransactionItems("WordGame"), 2);
    restored->PlayWord("cat");
    restored->PlayWord("top");
    EXPECT_EQ(solo->CommittedScore(), 9);
    EXPECT_EQ(team->CommittedScore(), 6);
    const auto logs = Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Regular tournament. Recovered 3 trophies."), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Teams tournament. Recovered 2 trophies."), logs.end());
}

TEST_F(TournamentsPluginTest, TrophySumsAndLevelCountsStopAtTheLargestValue) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // Solo gets Max on top of Max, the team 2 on top of Max; both sums must clamp instead of
    // overflowing a signed 32-bit integer. The level counts cover both edges: Max stays Max, and
    // Max - 1 rises by one to Max.
    services->tournaments->campaign->data["spw"] = Max;
    services->player->Vars().SetValue("tournaments_level_count", std::to_string(Max));
    services->player->Vars().SetValue("team_tournaments_level_count", std::to_string(Max - 1));
    // A save that already holds the most trophies a level can carry.
    auto game = Start(Tournaments::State{Max, Max});

    game->PlayWord("cat");
    EXPECT_EQ(plugin->GetState(), (Tournaments::State{Max, Max}));
    game->PlayWord("top");

    EXPECT_EQ(IntVar(*services->player, "tournaments_level_count"), Max);
    EXPECT_EQ(IntVar(*services->player, "team_tournaments_level_count"), Max);
}

TEST_F(TournamentsPluginTest, AReopenedGameUsesNewTransactionsAndNeverRollsBackACommittedOne) {
    // One move: "cat" uses it and completes the game with "top" still hidden.
    auto game = Start(std::nullopt, 1);
    game->PlayWord("cat");
    ASSERT_TRUE(game->IsCompleted());
    const auto firstSolo = solo->transactions.opened[0].second;
    ASSERT_EQ(firstSolo->status, Status::Committed);

    game->SetMaxTurns(3); // extra moves reopen it
    // The three turns are used up by cat, the wrong zzz and top.
    game->PlayWord("zzz");
    game->PlayWord("top");

    ASSERT_EQ(solo->transactions.opened.size(), 2u);
    // The committed transaction keeps its 3 trophies; top's 3 go into the second one, giving 6 in
    // total. The level count stays 1, because a level completed twice counts once.
    EXPECT_EQ(firstSolo->items, 3);
    EXPECT_EQ(solo->transactions.opened[1].second->status, Status::Committed);
    EXPECT_EQ(solo->CommittedScore(), 6);
    EXPECT_EQ(IntVar(*services->player, "tournaments_level_count"), 1);
}

TEST_F(TournamentsPluginTest, QuitAfterReopeningRollsBackOnlyTheNewTransaction) {
    auto game = Start(std::nullopt, 1);
    game->PlayWord("cat");
    game->SetMaxTurns(3);
    // A wrong word earns nothing, yet by the time of the quit a second transaction is open for the
    // reopened game.
    game->PlayWord("qqq");

    EXPECT_NO_THROW(plugin->OnLevelQuit(*game, nullptr, game->Funnel()));

    ASSERT_EQ(solo->transactions.opened.size(), 2u);
    EXPECT_EQ(solo->transactions.opened[0].second->status, Status::Committed);
    EXPECT_EQ(solo->transactions.opened[1].second->status, Status::RolledBack);
    EXPECT_EQ(team->transactions.opened[1].second->status, Status::RolledBack);
    EXPECT_EQ(solo->CommittedScore(), 3);
}

TEST_F(TournamentsPluginTest, Constructor_RequiresItsServices) {
    States::ServiceRegistry empty;
    EXPECT_THROW(Tournaments(empty, std::nullopt), InvalidOperationException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
