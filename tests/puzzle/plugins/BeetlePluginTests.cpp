/*
 * Drives the beetle plugin through its board, collect, quit and completion hooks and through play
 * messages, with fakes in place of the services. The fixture builds a level, starts it and hands
 * it a fake board; board setup then spends beetles, opens a word's first letter for each and
 * leaves coin rewards on other cells. Checks read what the fakes recorded: charges, board calls,
 * animations, logs, events and the coin balance. The campaign and the stock must be in place
 * before board setup, because a fresh level decides there whether to play. Tests that loop over
 * cases swap in new services so that records do not mix.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/BeetleBoosterPlayMessage.h"
#include "puzzle/plugins/BeetleRewardComponent.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameBeetlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"

#include "framework/app/MessengerExtensions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using BeetlePlugin = WordPuzzleGameBeetlePlugin;
using Beetles = WordPuzzleGameBeetleExtensions;
using Texts = std::vector<std::string>;

// c a t . .
// o . a . .
// w i p e .
// "cat" and "cow" start at (0, 0), "tap" at (2, 0), "wipe" at (0, 2).
std::string CrossingsRecord() {
    // The record gives row and col while the tests write (x, y), so the order flips: "tap" at row
    // 0, col 2 starts at (2, 0). "v" is true for a word that runs downwards.
    return R"({"id":"x","letters":"catowipe","rows":3,"cols":5,"mov":9,"ws":[)"
           R"({"w":"cat","v":false,"row":0,"col":0},{"w":"cow","v":true,"row":0,"col":0},)"
           R"({"w":"tap","v":true,"row":0,"col":2},{"w":"wipe","v":false,"row":2,"col":0}]})";
}

// . b .
// c a t
// . d .
// "cat" and "bad" share their middle letter.
std::string SharedMiddleRecord() {
    // "cat" runs along row 1 from col 0 and "bad" down col 1 from row 0, so both cover (1, 1).
    return R"({"id":"m","letters":"catbd","rows":3,"cols":3,"mov":9,"ws":[)"
           R"({"w":"cat","v":false,"row":1,"col":0},{"w":"bad","v":true,"row":0,"col":1}]})";
}

// Shared state for the beetle tests. A test that replaces the services loses what the constructor
// set up and has to set the stock, and the campaign if it wants one, again.
class BeetlePluginTest : public ::testing::Test {
protected:
    BeetlePluginTest() {
        services->saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();
        SetBalance(*services->player, SkuId::Beetle, 5);
    }

    // Dereferences the campaign pointer, so it must not be called while a test has the campaign
    // set to null.
    FakeBeetleCampaign& Campaign() { return *services->saves->beetleCampaign; }
    FakeBeetleAsset& Asset() { return *services->boosters->beetleAsset; }

    // Builds and starts a level but does not run board setup, which leaves a test room to change
    // the grid before the beetles play. A game that is already past Created is not started a
    // second time.
    std::shared_ptr<WordPuzzleGame> MakeLevel(const std::string& record,
                                              std::optional<std::string> state = std::nullopt) {
        auto plugin = state ? services->Serializer()->Deserialize("Beetle", state)
                            : TilloraPluginFactory::CreateBeetle(*services, std::nullopt);
        auto game = ItemGame(*services, record, {plugin});
        if (game->State() == WordPuzzle::WordPuzzleGameStatus::Created) {
            game->Start(0);
        }
        // Replaces the board of the previous level, so a pointer taken from it earlier is no
        // longer valid after this call.
        board = std::make_unique<FakeBoard>(*game);
        return game;
    }

    std::shared_ptr<WordPuzzleGame> StartLevel(const std::string& record = IslandsRecord()) {
        auto game = MakeLevel(record);
        // This hook is what sets a fresh level's beetles off; after MakeLevel alone none have
        // played.
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());
        return game;
    }

    // The callback counts how often the plugin hands the play back instead of using it. It
    // captures the fixture, so the message must not outlive the test.
    void SendPlay(std::int64_t count) {
        MessengerExtensions::Send(*services->messenger, BeetleBoosterPlayMessage(count, [this] { ++rewardsShown; }));
    }

    // Declared before the board, so on teardown the board is destroyed first, while the services
    // still exist.
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::unique_ptr<FakeBoard> board;
    int rewardsShown = 0;
};

// The number of words is the smaller of stock and campaign count: 5 owned with a campaign of 3
// gives 3, 2 owned with the same campaign gives 2, and a zero on either side gives none.
TEST_F(BeetlePluginTest, AFreshLevelOpensAsManyWordsAsTheStockAndTheCampaignAllow) {
    struct Case {
        const char* name;
        std::int64_t owned;
        std::int32_t campaignCount;
        std::size_t words;
    };
    const std::vector<Case> cases{
        {"more owned than the campaign allows", 5, 3, 3},
        {"fewer owned", 2, 3, 2},
        {"none owned", 0, 3, 0},
        {"a campaign of none", 5, 0, 0},
    };
    for (const auto& c : cases) {
        // New services for each case, because charges, animations and logs pile up and the checks
        // below compare totals.
        services = std::make_shared<PluginServices>();
        services->saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();
        Campaign().count = c.campaignCount;
        SetBalance(*services->player, SkuId::Beetle, c.owned);

        auto game = StartLevel();

        // One charge per beetle, not one per play: three words mean three Beetle entries.
        EXPECT_EQ(services->wordGame->charged, std::vector<SkuId>(c.words, SkuId::Beetle)) << c.name;
        EXPECT_EQ(Beetles::GetBeetlesUsedCount(*game), static_cast<std::int32_t>(c.words)) << c.name;
        // Each beetle leaves the reward on the two other cells of its word.
        EXPECT_EQ(Beetles::GetCellsWithBeetleReward(*game).size(), 2 * c.words) << c.name;
        // All beetles of one play share a single animation, and with no words no animation is
        // started at all.
        EXPECT_EQ(Asset().animations.size(), c.words > 0 ? 1u : 0u) << c.name;
        if (c.words == 0) {
            const auto logged = services->logs->Messages();
            EXPECT_NE(std::find(logged.begin(), logged.end(),
                                "OnGameStarted. No beetles on balance (" + std::to_string(c.owned) +
                                    ") or no beetles in campaign (" + std::to_string(c.campaignCount) + "). Exiting"),
                      logged.end())
                << c.name;
        }
    }
}

// With one beetle the whole play can be followed: a single move opens the first letter, then each
// other cell gets its reward shown and its item hidden, in the order of the word.
TEST_F(BeetlePluginTest, EachBeetleFliesOverItsWordAndHidesTheRewardOnItsOtherCells) {
    Campaign().count = 1;
    auto game = StartLevel();

    ASSERT_EQ(game->History().size(), 1u);
    const auto* first = game->History()[0]->Result().CellsRevealed().at(0);
    EXPECT_EQ(first->X(), 0);
    // Which word the beetle takes is not fixed, so the row is read from the move and the expected
    // texts are built from it. If the first cell is (0, 0), the rewards are expected on (1, 0) and
    // (2, 0).
    const auto row = std::to_string(first->Y());
    EXPECT_EQ(board->Take(), (Texts{"cell (0," + row + ") state 3", "reward (1," + row + ") show Coins=5",
                                    "reward (1," + row + ") hide-item", "reward (2," + row + ") show Coins=5",
                                    "reward (2," + row + ") hide-item"}));
    EXPECT_EQ(Asset().animations, Texts{"beetles 5 [(0," + row + ") (1," + row + ") (2," + row + ")]"});
    for (auto* cell : Beetles::GetCellsWithBeetleReward(*game)) {
        EXPECT_TRUE(cell->ContainsComponent<HasItemComponent>());
    }
    // The beetles did not complete the level: nothing is scheduled when they land.
    Asset().finished();
    EXPECT_TRUE(services->wordGame->delayed.empty());
}

// "cat" would reward (1, 1) and (2, 1), "bad" would reward (1, 1) and (1, 2). That makes four
// places but three cells, since (1, 1) takes one reward only.
TEST_F(BeetlePluginTest, TwoBeetlesWhoseWordsShareACellLeaveOneRewardOnIt) {
    Campaign().count = 2;
    auto game = StartLevel(SharedMiddleRecord());

    EXPECT_EQ(CellsWith<BeetleRewardComponent>(*game), (Texts{"(1,1)", "(2,1)", "(1,2)"}));
    // The second beetle finds the shared cell taken and flies around it.
    ASSERT_EQ(Asset().animations.size(), 1u);
    const auto& line = Asset().animations[0];
    // Either word may go first, so the expected line depends on which one has the full path. The
    // other path lacks (1, 1): after "cat", "bad" is left with (1, 0) and (1, 2).
    const bool catFirst = line.find("[(0,1) (1,1) (2,1)]") != std::string::npos;
    EXPECT_EQ(line,
              catFirst ? "beetles 5 [(0,1) (1,1) (2,1)] [(1,0) (1,2)]" : "beetles 5 [(1,0) (1,1) (1,2)] [(0,1) (2,1)]");
}

TEST_F(BeetlePluginTest, ABeetleWordWhoseLaterCellsAreOpenLeavesNoReward) {
    Campaign().count = 2;
    auto game = MakeLevel(CrossingsRecord());
    // The a and t of "cat" are open: the beetles get "cow" and "wipe", and the one on (0, 0) crawls along "cat".
    game->RevealCells({game->Grid().GetCellAt(1, 0), game->Grid().GetCellAt(2, 0)},
                      std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());

    // The rewards all come from "wipe" behind its first letter. The beetle on (0, 0) follows
    // "cat", whose other two cells are open, so it leaves none, and the o of "cow" gets none
    // either.
    EXPECT_EQ(CellsWith<BeetleRewardComponent>(*game), (Texts{"(1,2)", "(2,2)", "(3,2)"}));
    ASSERT_EQ(Asset().animations.size(), 1u);
    const auto& line = Asset().animations[0];
    // The two paths are searched for separately because their order in the line is not fixed.
    EXPECT_NE(line.find("[(0,0) (1,0) (2,0)]"), std::string::npos) << line;
    EXPECT_NE(line.find("[(0,2) (1,2) (2,2) (3,2)]"), std::string::npos) << line;
}

// Count 0 plays three words just as count 9 does, so zero means no limit from the message rather
// than no beetles. Count 9 ends at three although five are in stock.
TEST_F(BeetlePluginTest, APlayMessagePlaysAtMostItsCountAsBonusWordBeetles) {
    struct Case {
        std::int64_t count;
        std::size_t words;
    };
    for (const auto& c : std::vector<Case>{{1, 1}, {2, 2}, {0, 3}, {9, 3}}) {
        services = std::make_shared<PluginServices>();
        SetBalance(*services->player, SkuId::Beetle, 5);
        // No campaign when the board is set up: the fresh level plays nothing.
        auto game = StartLevel();
        ASSERT_TRUE(Asset().animations.empty());
        // Set only after board setup, which shows that the plugin looks the campaign up when the
        // message arrives and does not keep the answer from the start.
        services->saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();

        SendPlay(c.count);

        EXPECT_EQ(services->wordGame->charged.size(), c.words) << c.count;
        ASSERT_EQ(Asset().animations.size(), 1u) << c.count;
        // A result of 0 from rfind with position 0 means that the line begins with this text; what
        // follows depends on the words picked.
        EXPECT_EQ(Asset().animations[0].rfind("beetles 5 bonus", 0), 0u) << c.count;
        // A play that finds words must not run the callback, or the player would get the beetles
        // and the handed-back reward.
        EXPECT_EQ(rewardsShown, 0);
    }
}

TEST_F(BeetlePluginTest, ABonusPlayWithoutRoomHandsTheRewardBackAndMakesNoMove) {
    auto game = StartLevel(CatTopJson());
    // The fresh level's beetles opened both words' first letters: no word is left without an open letter.
    const auto moves = game->History().size();
    const auto charged = services->wordGame->charged.size();

    SendPlay(2);

    EXPECT_EQ(rewardsShown, 1);
    EXPECT_EQ(game->History().size(), moves);
    EXPECT_EQ(services->wordGame->charged.size(), charged);
    const auto logged = services->logs->Messages();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "OnGameStarted. The is no room for beetle. Exiting."),
              logged.end());
    // A play of the level's own start has no reward to hand back.
    PluginOf<BeetlePlugin>(*game)->PlayBeetle(*game, board.get(), 0, false);
    EXPECT_EQ(rewardsShown, 1);
}

TEST_F(BeetlePluginTest, ThePlayWaitsForTheAssetAndReportsAnAssetThatNeverCame) {
    Asset().loaded = false;
    auto game = StartLevel();
    EXPECT_TRUE(game->History().empty());

    // Loading the asset runs the play that was held back at board setup: the animation and the
    // move appear only now.
    Asset().Load();
    EXPECT_EQ(Asset().animations.size(), 1u);
    EXPECT_EQ(game->History().size(), 1u);

    // The asset went again: a later play is refused with the error event.
    Asset().loaded = false;
    SendPlay(1);
    EXPECT_EQ(game->History().size(), 1u);
    // The refusal is reported twice, as an analytics event and as a warning. The list holds just
    // this one warning, so the earlier wait for the asset logged none.
    EXPECT_EQ(services->analytics->EventTexts(), Texts{"app_errors(code=21, message=Beetle UI is null)"});
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning),
              Texts{"OnGameStarted. No beetle UI. Exiting."});
}

// A missing campaign takes a different exit from a campaign with count 0 and logs its own message,
// without the two numbers.
TEST_F(BeetlePluginTest, AFreshLevelWithoutACampaignPlaysNothing) {
    services->saves->beetleCampaign = nullptr;
    auto game = StartLevel();
    EXPECT_TRUE(game->History().empty());
    const auto logged = services->logs->Messages();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "OnGameStarted. No campaign. Exiting."), logged.end());
}

TEST_F(BeetlePluginTest, RevealingARewardedCellPaysTheReward) {
    Campaign().count = 1;
    auto game = StartLevel();
    auto* cell = Beetles::GetCellsWithBeetleReward(*game).at(0);
    const auto coins = services->player->Inventory().GetAmount(SkuId::Coins);
    // Empties the record of what board setup did, so the check below sees the collection alone.
    board->Take();

    // The hook is called directly, without opening the letter first. It pays the coins and removes
    // both components, and that removal is why the second call below pays nothing.
    TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(cell->Index()), board.get());

    EXPECT_EQ(services->player->Inventory().GetAmount(SkuId::Coins), coins + 5);
    EXPECT_FALSE(cell->ContainsComponent<BeetleRewardComponent>());
    EXPECT_FALSE(cell->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(board->Take(), Texts{"reward " + CellText(cell->X(), cell->Y()) + " collect none"});
    // Once only.
    TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(cell->Index()), board.get());
    EXPECT_EQ(services->player->Inventory().GetAmount(SkuId::Coins), coins + 5);
}

TEST_F(BeetlePluginTest, TheRewardsAreSavedAndARestoredLevelShowsThemWithoutPlayingAgain) {
    Campaign().count = 1;
    // Without beetles there is nothing to save.
    services->saves->beetleCampaign = nullptr;
    EXPECT_EQ(SavedState(*services, *StartLevel(), "Beetle"), "(null)");
    services->saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();
    Campaign().count = 1;

    auto game = StartLevel();
    const auto rewarded = Beetles::GetCellsWithBeetleReward(*game);
    ASSERT_EQ(rewarded.size(), 2u);
    const auto position = [](const WordPuzzleCell* cell) {
        return R"({"x":)" + std::to_string(cell->X()) + R"(,"y":)" + std::to_string(cell->Y()) + "}";
    };
    // "bu" is the number of beetles used and "cc" lists the cells that still hold a reward, in the
    // order in which GetCellsWithBeetleReward returns them.
    EXPECT_EQ(SavedState(*services, *game, "Beetle"),
              R"({"bu":1,"cc":[)" + position(rewarded[0]) + "," + position(rewarded[1]) + R"(],"r":{"skus":[1,5]}})");

    auto restored = SaveAndRestore(*services, *game);
    EXPECT_EQ(CellsWith<BeetleRewardComponent>(*restored), CellsWith<BeetleRewardComponent>(*game));
    FakeBoard restoredBoard(*restored);
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, &restoredBoard);
    // Both totals still stem from the first game's play; a second play on restoring would make
    // them 2 and charge the player again.
    EXPECT_EQ(Asset().animations.size(), 1u);
    EXPECT_EQ(services->wordGame->charged.size(), 1u);
    // The rewards are shown without the hide-item calls of a fresh play, as no beetle flies to
    // them here.
    EXPECT_EQ(restoredBoard.Take(),
              (Texts{"reward " + CellText(rewarded[0]->X(), rewarded[0]->Y()) + " show Coins=5",
                     "reward " + CellText(rewarded[1]->X(), rewarded[1]->Y()) + " show Coins=5"}));

    // Collected everything: the beetles' count stays, with no cells and no reward.
    for (auto* cell : Beetles::GetCellsWithBeetleReward(*restored)) {
        TilloraPuzzlePluginHooks::OnCanCollect(*restored, restoredBoard.View(cell->Index()), &restoredBoard);
    }
    EXPECT_EQ(SavedState(*services, *restored, "Beetle"), R"({"bu":1,"cc":[],"r":{"skus":null}})");
}

TEST_F(BeetlePluginTest, TheLevelsEndStopsThePlayMessages) {
    for (const bool quit : {false, true}) {
        services = std::make_shared<PluginServices>();
        SetBalance(*services->player, SkuId::Beetle, 5);
        auto game = StartLevel();
        // The campaign arrives after board setup, so the history is still empty and a play would
        // show up as a move. Without the end hook, the message below would make one.
        services->saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();
        if (quit) {
            TilloraPuzzlePluginHooks::OnLevelQuit(*game, board.get(), game->Funnel());
        } else {
            TilloraPuzzlePluginHooks::OnLevelComplete(*game, board.get(), game->Funnel());
        }
        SendPlay(1);
        EXPECT_TRUE(game->History().empty()) << quit;
    }
}

TEST_F(BeetlePluginTest, AGameThatGoesUnregistersItsPlugin) {
    {
        // The inner scope ends the game's life while the services and their messenger live on, so
        // the message afterwards is sent to a messenger whose plugin is gone.
        auto game = StartLevel();
        EXPECT_TRUE(MessengerExtensions::IsRegistered<BeetleBoosterPlayMessage>(*services->messenger,
                                                                                *PluginOf<BeetlePlugin>(*game)));
        board.reset();
    }
    // Nobody is left to play: the message goes nowhere.
    EXPECT_NO_THROW(SendPlay(1));
}

} // namespace
} // namespace Corvella::Tillora::Testing
