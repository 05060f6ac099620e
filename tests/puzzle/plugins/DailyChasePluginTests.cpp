/*
 * Follows the bee of the daily chase plugin through levels on the cat/top board. Board set-up
 * opens the first letter of a word and puts the chasing bee on its second; collecting the bee
 * raises the campaign's count and moves it to a word that has not carried it yet. Free bees are
 * unlocked separately and hop without using up words. The tests watch this through the components
 * on cells and words, the fake campaign in services and the calls recorded by the fake controller,
 * and they also cover saving, restoring and completing a level.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/DailyChaseItemComponent.h"
#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/UsedByDailyChaseWordComponent.h"
#include "puzzle/plugins/WordPuzzleGameDailyChaseExtensions.h"
#include "puzzle/plugins/WordPuzzleGameDailyChasePlugin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using WordPuzzle::WordPuzzleGameWord;
using Chase = WordPuzzleGameDailyChasePlugin;

// board belongs to the game of the latest StartLevel, and the collect hook needs the two together.
// A test that replaces services must do so before StartLevel, which builds the plugin from it.
class DailyChasePluginTest : public ::testing::Test {
protected:
    // A daily-chase level of the cat/top board, started, its board set up.
    std::shared_ptr<WordPuzzleGame> StartLevel(std::uint64_t seed = 3) {
        // The seed is handed on so that a test can repeat the same set-up with other random
        // choices.
        auto game = ItemGame(*services, CatTopJson(), {TilloraPluginFactory::CreateDailyChase(*services, std::nullopt)},
                             seed, LevelType::DailyChase);
        game->Start(0);
        board = std::make_unique<FakeBoard>(*game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());
        return game;
    }

    // The cells with a bee: the chasing one, or the free ones.
    static std::vector<WordPuzzleCell*> Bees(WordPuzzleGame& game, bool free) {
        // A cell counts only if its bee's IsFree equals the argument, so the calls with true and
        // false split the bees between them without overlap. The result is in grid order.
        std::vector<WordPuzzleCell*> cells;
        for (auto& cell : game.Grid()) {
            std::shared_ptr<DailyChaseItemComponent> bee;
            if (cell.TryGetComponent(bee) && bee->IsFree() == free) {
                cells.push_back(&cell);
            }
        }
        return cells;
    }

    static std::vector<std::string> UsedWords(const WordPuzzleGame& game) {
        std::vector<std::string> words;
        // The words come out in the game's order, not in the order in which the bee used them.
        for (const auto& word : game.Words()) {
            if (word.ContainsComponent<UsedByDailyChaseWordComponent>()) {
                words.push_back(word.WordStr());
            }
        }
        return words;
    }

    // Hands out the live list by reference, so a test can clear it and then see just the calls of
    // its next step.
    std::vector<std::string>& Controller() { return services->wordGame->dailyChase->calls; }

    // The bee's cell is opened and shows its letter.
    void Collect(WordPuzzleGame& game, WordPuzzleCell& cell) {
        // The order matters: the move opens the cell first, and the collect hook for the cell's
        // view then takes the bee.
        WordPuzzleGameDailyChaseExtensions::PlayDailyChase(game, &cell);
        TilloraPuzzlePluginHooks::OnCanCollect(game, board->View(cell.Index()), board.get());
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::unique_ptr<FakeBoard> board;
};

// The chosen word depends on the seed, so the test learns it from the controller's first call and
// checks the rest against it. For "cat" the opened letter is at (0, 0) and the bee at (1, 0); for
// "top" they are at (2, 0) and (2, 1).
TEST_F(DailyChasePluginTest, ANewLevelOpensTheFirstLetterOfAWordAndPutsTheBeeOnItsSecond) {
    for (const std::uint64_t seed : {3u, 4u, 9u}) {
        services = std::make_shared<PluginServices>();
        auto game = StartLevel(seed);

        // The campaign's budget is one bee per word of the level.
        EXPECT_EQ(services->dailyChase->collected, 0);
        EXPECT_EQ(services->dailyChase->maximum, 2);
        ASSERT_EQ(Controller().size(), 2u) << seed;
        // rfind with position 0 can match only at the start, so this tests the prefix. "tutorial "
        // has nine characters, and substr(9) below leaves the bare word.
        ASSERT_EQ(Controller()[0].rfind("tutorial ", 0), 0u);
        WordPuzzleGameWord* word = nullptr;
        ASSERT_TRUE(game->Words().TryGetValue(Controller()[0].substr(9), word));
        const auto* first = word->Cells()[0];
        const auto* second = word->Cells()[1];

        EXPECT_EQ(UsedWords(*game), std::vector<std::string>{word->WordStr()});
        // Cells are held here as const pointers, while Bees returns plain ones. The cast serves
        // the comparison, and nothing is changed through it.
        EXPECT_EQ(Bees(*game, false), std::vector<WordPuzzleCell*>{const_cast<WordPuzzleCell*>(second)});
        EXPECT_TRUE(Bees(*game, true).empty());
        EXPECT_TRUE(second->ContainsComponent<HasItemComponent>());
        EXPECT_EQ(Controller()[1], "current " + CellText(second->X(), second->Y()));
        // Exactly the first letter was opened, by the chase, and shown found at once.
        ASSERT_EQ(game->History().size(), 1u);
        EXPECT_EQ(game->History()[0]->Input().Trigger(), WordPuzzleGameDailyChaseExtensions::Trigger());
        EXPECT_EQ(game->History()[0]->Result().CellsRevealed(),
                  std::vector<WordPuzzleCell*>{const_cast<WordPuzzleCell*>(first)});
        EXPECT_EQ(board->Take(),
                  std::vector<std::string>{"cell " + CellText(first->X(), first->Y()) + " look 5 at once"});
    }
}

TEST_F(DailyChasePluginTest, WithoutAWordWhoseFirstTwoCellsAreFreeTheLevelGetsNoBee) {
    // The level is built by hand instead of with StartLevel, because the items must be on the
    // cells before the board set-up looks for a word.
    auto game = ItemGame(*services, CatTopJson(), {TilloraPluginFactory::CreateDailyChase(*services, std::nullopt)}, 3,
                         LevelType::DailyChase);
    // Something already sits on the second cell of both words.
    game->Grid().GetCellAt(1, 0)->AddComponent(std::make_shared<HasItemComponent>());
    game->Grid().GetCellAt(2, 1)->AddComponent(std::make_shared<HasItemComponent>());
    game->Start(0);
    FakeBoard view(*game);

    TilloraPuzzlePluginHooks::OnBoardSetup(*game, &view);

    // Finding no word does not stop the level. It goes on without a bee, a move or a controller
    // call, and a single warning tells of it.
    EXPECT_TRUE(Bees(*game, false).empty());
    EXPECT_TRUE(game->History().empty());
    EXPECT_TRUE(Controller().empty());
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning),
              std::vector<std::string>{"Unable to find word for a daily chase item."});
}

TEST_F(DailyChasePluginTest, TheCollectedBeeHopsToAWordNotUsedYetUntilNoneIsLeft) {
    auto game = StartLevel();
    auto& chase = *PluginOf<Chase>(*game);
    auto* bee = Bees(*game, false).at(0);
    const auto firstWord = UsedWords(*game).at(0);
    // Drops the calls of the set-up, so the list holds only those of the collection.
    Controller().clear();

    Collect(*game, *bee);

    EXPECT_EQ(services->dailyChase->collected, 1);
    EXPECT_EQ(chase.CollectedItemsCount(), 1);
    EXPECT_FALSE(bee->ContainsComponent<DailyChaseItemComponent>());
    EXPECT_FALSE(bee->ContainsComponent<HasItemComponent>());
    const auto hopped = Bees(*game, false);
    ASSERT_EQ(hopped.size(), 1u);
    // The board has two words, so the one that has not carried the bee yet is simply the other
    // one.
    const auto otherWord = firstWord == "cat" ? "top" : "cat";
    WordPuzzleGameWord* other = nullptr;
    game->Words().TryGetValue(otherWord, other);
    // The test does not fix which cell of the other word the bee takes, only that the cell belongs
    // to it.
    EXPECT_NE(std::find(other->Cells().begin(), other->Cells().end(), hopped[0]), other->Cells().end());
    auto used = UsedWords(*game);
    // Sorted so that the comparison does not depend on the game's word order.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::string>{"cat", "top"}));
    // The text 0->1/2 gives the count before and after the collection and the campaign's maximum.
    EXPECT_EQ(Controller(), (std::vector<std::string>{"collect " + CellText(bee->X(), bee->Y()) + " 0->1/2",
                                                      "next " + CellText(hopped[0]->X(), hopped[0]->Y())}));

    // Every word has carried the bee now: the next collection leaves the board without a bee.
    Controller().clear();
    Collect(*game, *hopped[0]);
    EXPECT_TRUE(Bees(*game, false).empty());
    // The count goes from 1 to 2 of 2, and no "next" call follows because both words are marked as
    // used.
    EXPECT_EQ(Controller(),
              std::vector<std::string>{"collect " + CellText(hopped[0]->X(), hopped[0]->Y()) + " 1->2/2"});
    // A cell without a bee hands over nothing.
    TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(hopped[0]->Index()), board.get());
    EXPECT_EQ(services->dailyChase->collected, 2);
}

TEST_F(DailyChasePluginTest, FreeBeesAfterTheVideoLandOnFreeCellsAndHopAnywhere) {
    auto game = StartLevel();
    auto& chase = *PluginOf<Chase>(*game);
    const auto usedBefore = UsedWords(*game);
    Controller().clear();

    // Two free bees join the chasing one, which the set-up has already placed. The controller
    // hears of their cells first and of the unlocking after that.
    chase.UnlockAdditionalBees(*game, board.get());

    const auto free = Bees(*game, true);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(services->dailyChase->milestoneUnlocks, 1);
    for (const auto* cell : free) {
        EXPECT_TRUE(cell->IsUnrevealed());
    }
    ASSERT_EQ(Controller().size(), 2u);
    EXPECT_EQ(Controller()[1], "unlock");
    EXPECT_EQ(Controller()[0].rfind("additional ", 0), 0u);

    // A free bee counts like the chasing one and hops to any free cell without using a word.
    Controller().clear();
    Collect(*game, *free[0]);
    EXPECT_EQ(services->dailyChase->collected, 1);
    // The collected free bee has landed again, so there are still 2. The list of used words stays
    // as it was, which keeps the chasing bee's remaining words available.
    EXPECT_EQ(Bees(*game, true).size(), 2u);
    EXPECT_EQ(UsedWords(*game), usedBefore);
    ASSERT_EQ(Controller().size(), 2u);
    EXPECT_EQ(Controller()[1].rfind("next ", 0), 0u);
}

TEST_F(DailyChasePluginTest, FreeBeesStopWhenTheBoardHasNoFreeCellLeft) {
    // More bees are asked for than the five letters can take, so placing has to end at the last
    // free cell instead of failing.
    services->dailyChase->freeBees = 10;
    auto game = StartLevel();
    // Five letters: one opened, one with the chasing bee, three left for free bees.
    PluginOf<Chase>(*game)->UnlockAdditionalBees(*game, board.get());
    EXPECT_EQ(Bees(*game, true).size(), 3u);
}

// The level is first brought to a state that fills each saved field: one collection, after which
// both words are used, then a chasing bee and two free bees.
TEST_F(DailyChasePluginTest, TheBeeLayoutIsSavedAndComesBackInTheRestoredLevel) {
    auto game = StartLevel();
    auto& chase = *PluginOf<Chase>(*game);
    Collect(*game, *Bees(*game, false).at(0));
    chase.UnlockAdditionalBees(*game, board.get());
    const auto chasing = Bees(*game, false).at(0);
    const auto free = Bees(*game, true);
    const auto used = UsedWords(*game);

    const auto position = [](const WordPuzzleCell* cell) {
        return R"({"x":)" + std::to_string(cell->X()) + R"(,"y":)" + std::to_string(cell->Y()) + "}";
    };
    // ip is the chasing bee's cell and fip holds the free ones in grid order, ic is the 1
    // collected bee, uw lists the used words and fn is the campaign's level file. used[1] exists
    // only because the bee has hopped once.
    EXPECT_EQ(SavedState(*services, *game, "DailyChase"),
              R"({"ip":)" + position(chasing) + R"(,"fip":[)" + position(free[0]) + "," + position(free[1]) +
                  R"(],"ic":1,"uw":[")" + used[0] + R"(",")" + used[1] + R"("],"fn":"chase_0310"})");

    // The restored level: the campaign's count comes back and the bees are where they were.
    const auto save = SaveText(*services, *game);
    // The save is already taken, so this reset proves that the count of 1 after the restore comes
    // out of the save and is not left over in the fake.
    services->dailyChase->collected = 0;
    Controller().clear();
    auto restored = RestoreGame(*services, save);
    EXPECT_EQ(services->dailyChase->collected, 1);
    EXPECT_EQ(services->dailyChase->maximum, 2);
    // Both sides list the bee cells of the whole grid, so a bee too many or one missing fails as
    // well.
    EXPECT_EQ(CellsWith<DailyChaseItemComponent>(*restored), CellsWith<DailyChaseItemComponent>(*game));
    EXPECT_EQ(Bees(*restored, false).at(0)->Index(), chasing->Index());
    EXPECT_EQ(UsedWords(*restored), used);
    EXPECT_TRUE(WordPuzzleGameDailyChaseExtensions::IsCurrentDailyChaseCampaign(*restored));
    // With free bees the level's chase button stays hidden.
    EXPECT_EQ(Controller(), std::vector<std::string>{"button off"});

    // Its board set-up shows the bees again and opens no letter.
    Controller().clear();
    FakeBoard restoredBoard(*restored);
    const auto moves = restored->History().size();
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, &restoredBoard);
    // A new level's set-up opens a first letter. The restored level had that move before it was
    // saved, and a second one would open another letter for nothing.
    EXPECT_EQ(restored->History().size(), moves);
    WordPuzzleGameWord* chasingWord = nullptr;
    WordPuzzleGameDailyChaseExtensions::TryGetDailyChaseWord(*chasing, chasingWord);
    // The whole list is compared in order: the chasing bee and its word come first, then the
    // unlocking and the free bees, and the progress of 1 out of 2 last.
    EXPECT_EQ(Controller(), (std::vector<std::string>{
                                "current " + CellText(chasing->X(), chasing->Y()), "tutorial " + chasingWord->WordStr(),
                                "unlock", "current " + CellText(free[0]->X(), free[0]->Y()),
                                "current " + CellText(free[1]->X(), free[1]->Y()), "progress 1/2"}));
    // The first unlock came from the call before the save, the second from the set-up of the
    // restored board; both went to the same fake.
    EXPECT_EQ(services->dailyChase->milestoneUnlocks, 2);
}

// Only a saved file name that differs from the campaign's makes the chase outdated. A null name
// counts as current, and so does a level without a saved state.
TEST_F(DailyChasePluginTest, ARestoredChaseCountsAsCurrentOnlyForTheCampaignsLevelFile) {
    struct Case {
        const char* name;
        std::optional<std::string> state;
        bool current;
    };
    const std::vector<Case> cases{
        {"a new level", std::nullopt, true},
        {"a save without a level file", R"({"ip":null,"fip":[],"ic":0,"uw":[],"fn":null})", true},
        {"the campaign's level file", R"({"ip":null,"fip":[],"ic":0,"uw":[],"fn":"chase_0310"})", true},
        {"another day's level file", R"({"ip":null,"fip":[],"ic":0,"uw":[],"fn":"chase_0309"})", false},
    };
    for (const auto& c : cases) {
        auto plugin = services->Serializer()->Deserialize("DailyChase", c.state);
        // The answer is asked right after the game is created, so it must not depend on a start or
        // a board set-up.
        auto game = ItemGame(*services, CatTopJson(), {plugin}, 3, LevelType::DailyChase);
        EXPECT_EQ(WordPuzzleGameDailyChaseExtensions::IsCurrentDailyChaseCampaign(*game), c.current) << c.name;
    }
    // A game without the plugin has no chase at all and must answer false instead of failing.
    EXPECT_FALSE(
        WordPuzzleGameDailyChaseExtensions::IsCurrentDailyChaseCampaign(*ItemGame(*services, CatTopJson(), {})));
}

// Positions and words that the board does not know are left out, and the game is still created
// without throwing. The log must hold exactly two warnings.
TEST_F(DailyChasePluginTest, ASaveThatDoesNotFitTheBoardPutsNoBeeThere) {
    auto plugin = services->Serializer()->Deserialize(
        "DailyChase", R"({"ip":{"x":7,"y":1},"fip":[{"x":0,"y":2}],"ic":0,"uw":["dog"],"fn":null})");
    auto game = ItemGame(*services, CatTopJson(), {plugin}, 3, LevelType::DailyChase);

    // (7, 1) is off the board and (0, 2) has no letter; "dog" is no word of this level.
    EXPECT_TRUE(CellsWith<DailyChaseItemComponent>(*game).empty());
    EXPECT_TRUE(UsedWords(*game).empty());
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning).size(), 2u);
}

TEST_F(DailyChasePluginTest, CompletingTheGameTellsTheFeatureAndRefreshesTheCoinCounter) {
    // Both logs are set up before the level exists, so a message sent too early, during set-up or
    // after the first word, would be caught as well.
    MessageLog<DailyChaseLevelCompletedMessage> completed(services->messenger);
    MessageLog<TriggerSkuCounterUpdateMessage> counters(services->messenger);
    auto game = StartLevel();
    // The word without the bee goes first. One word does not complete the game, so the feature
    // must not have been told anything yet.
    game->PlayWord(UsedWords(*game).at(0) == "cat" ? "top" : "cat");
    EXPECT_TRUE(completed.messages.empty());

    // This is the second of the two words, so it completes the game, and each of the two messages
    // must be sent exactly once.
    game->PlayWord(UsedWords(*game).at(0));

    ASSERT_TRUE(game->IsCompleted());
    // The size is asserted before the first entry is read, so an empty log ends the test here
    // instead of being indexed.
    ASSERT_EQ(completed.messages.size(), 1u);
    EXPECT_EQ(completed.messages[0].GetFunnel(), game->Funnel());
    ASSERT_EQ(counters.messages.size(), 1u);
    EXPECT_EQ(counters.messages[0].Sku(), SkuId::Coins);
    EXPECT_EQ(counters.messages[0].Sender(), "Level");
}

} // namespace
} // namespace Corvella::Tillora::Testing
