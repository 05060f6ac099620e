/*
 * Drives the bubble gift plugin on a WordPuzzleGame against fakes of the feature, the player, the
 * button and the board. A level is created, started and then set up for a board, and the tests
 * look for the gift after that set-up. Later hooks collect the gift once its cell is open, or move
 * it after a word. The fakes record the calls they receive, so the tests compare these texts as
 * well as the components on the cells.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/BubbleGiftComponent.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleBubbleGiftPlugin.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using Gifts = WordPuzzleGameBubbleGiftExtensions;

// services has to be configured before StartLevel, because the plugin is built from it there. Each
// StartLevel replaces board, so board belongs to the game started last.
class BubbleGiftPluginTest : public ::testing::Test {
protected:
    // These settings let a gift appear. The constructor runs once per test, so a test that swaps
    // services for a new set in a loop must repeat them.
    BubbleGiftPluginTest() {
        services->bubbleGift->enabled = true;
        services->player->SetLevel(5);
    }

    // Without a state the plugin is built as for a new level; with one it goes through the
    // serializer as a saved level would. The board set-up comes last, so the first calls recorded
    // on the board are those of the set-up.
    std::shared_ptr<WordPuzzleGame> StartLevel(std::optional<std::string> state = std::nullopt) {
        auto plugin = state ? services->Serializer()->Deserialize("BubbleGift", state)
                            : TilloraPluginFactory::CreateBubbleGift(*services, std::nullopt);
        auto game = ItemGame(*services, IslandsRecord(), {plugin});
        // Start is called just for a game still in its Created state; one that is already past it
        // is left as it is.
        if (game->State() == WordPuzzle::WordPuzzleGameStatus::Created) {
            game->Start(0);
        }
        board = std::make_unique<FakeBoard>(*game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());
        return game;
    }

    // Returns null when the query finds no gift, so one call answers both whether there is a gift
    // and where it sits. The component that the query also hands out is dropped.
    static WordPuzzleCell* GiftCell(WordPuzzleGame& game) {
        WordPuzzleCell* cell = nullptr;
        std::shared_ptr<BubbleGiftComponent> gift;
        return Gifts::TryGetCellWithBubbleGift(game, cell, gift) ? cell : nullptr;
    }

    // Goes through services on each call, so after a table row has replaced services it gives the
    // new button's calls and not those of the row before.
    std::vector<std::string>& Button() { return services->wordGame->bubbleButton->calls; }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::unique_ptr<FakeBoard> board;
};

TEST_F(BubbleGiftPluginTest, TheButterflySitsOnAFreeCellWhenTheFeatureOffersAnImpression) {
    auto game = StartLevel();

    auto* cell = GiftCell(*game);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsUnrevealed());
    EXPECT_TRUE(cell->ContainsComponent<HasItemComponent>());
    // GiftCell gives one cell at most, so it takes this count over the grid to rule out a second
    // gift.
    EXPECT_EQ(CellsWith<BubbleGiftComponent>(*game).size(), 1u);
    EXPECT_EQ(board->Take(), std::vector<std::string>{"gift " + CellText(cell->X(), cell->Y()) + " on"});
    EXPECT_TRUE(Button().empty());
}

// Each row starts from the settings that produce a gift in the test above and changes one of them,
// so a missing gift can be put down to that change.
TEST_F(BubbleGiftPluginTest, NoButterflyWhileTheFeatureHoldsItBack) {
    struct Case {
        const char* name;
        std::function<void(FakeBubbleGift&)> setUp;
        std::vector<std::string> button;
    };
    // A gift caught already is the one case that still turns the button on. The reward level of 5
    // holds the gift back because it equals the player level set in the loop.
    const std::vector<Case> cases{
        {"the feature is off", [](FakeBubbleGift& gift) { gift.enabled = false; }, {}},
        {"there is no gift", [](FakeBubbleGift& gift) { gift.gift = nullptr; }, {}},
        {"it was caught already", [](FakeBubbleGift& gift) { gift.collected = true; }, {"button on"}},
        {"no impression is left", [](FakeBubbleGift& gift) { gift.impressionAvailable = false; }, {}},
        {"its reward came at this player level", [](FakeBubbleGift& gift) { gift.rewardLevel = 5; }, {}},
        {"it must wait", [](FakeBubbleGift& gift) { gift.delaySeconds = 90; }, {}},
    };
    for (const auto& c : cases) {
        // A new set of services drops the switches, recorded calls and log lines of the row
        // before.
        services = std::make_shared<PluginServices>();
        services->bubbleGift->enabled = true;
        services->player->SetLevel(5);
        c.setUp(*services->bubbleGift);
        auto game = StartLevel();
        EXPECT_EQ(GiftCell(*game), nullptr) << c.name;
        EXPECT_EQ(Button(), c.button) << c.name;
    }
    // The wait is written to the log.
    const auto logged = services->logs->Messages();
    // services is still the set of the last row here, so the waiting case has to stay last in the
    // table.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Butterfly has delay 90 seconds"), logged.end());
}

// A campaign that has not started yet takes the player's level, here 5, as its start, and this
// same level already carries the gift.
TEST_F(BubbleGiftPluginTest, TheFirstLevelOfTheCampaignStartsItAtThePlayersLevel) {
    services->bubbleGift->rewardLevel = 0;
    services->bubbleGift->campaignStarted = false;
    auto game = StartLevel();
    EXPECT_EQ(services->bubbleGift->startedAtLevel, 5);
    EXPECT_NE(GiftCell(*game), nullptr);
}

// Catching takes two steps: a move opens the gift's cell, then the collect hook runs for that
// cell. did_use_booster follows the trigger of the move, so the hammer gives True while a played
// word gives False.
TEST_F(BubbleGiftPluginTest, CatchingTheButterflyStartsTheGiftAndReportsHowItsCellWasOpened) {
    // A null trigger means that the cell is opened by playing its word. completeFirst plays the
    // other words before it, so the gift is caught with the last word, and then no "button on" is
    // expected.
    struct Case {
        const char* name;
        std::shared_ptr<const WordPuzzle::WordPuzzleInputTrigger> trigger;
        bool completeFirst;
        std::string event;
        std::vector<std::string> button;
    };
    const std::vector<Case> cases{
        {"a played word",
         nullptr,
         false,
         "bubble_gift_started(timer=600, did_use_booster=False)",
         {"button on", "fly from "}},
        {"a hammer",
         std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>(),
         false,
         "bubble_gift_started(timer=600, did_use_booster=True)",
         {"button on", "fly from "}},
        // The beetle is no booster move.
        {"a beetle",
         std::make_shared<WordPuzzleGameBeetleTrigger>(),
         false,
         "bubble_gift_started(timer=600, did_use_booster=False)",
         {"button on", "fly from "}},
        {"the last word", nullptr, true, "bubble_gift_started(timer=600, did_use_booster=False)", {"fly from "}},
    };
    for (const auto& c : cases) {
        services = std::make_shared<PluginServices>();
        services->bubbleGift->enabled = true;
        services->player->SetLevel(5);
        auto game = StartLevel();
        auto* cell = GiftCell(*game);
        ASSERT_NE(cell, nullptr) << c.name;
        if (c.trigger) {
            game->RevealCells({cell}, c.trigger);
        } else {
            // The gift's cell must belong to a horizontal word here, which the islands record has
            // to provide.
            auto* word = cell->HorizontalWord();
            if (c.completeFirst) {
                for (auto& other : game->Words()) {
                    if (&other != word) {
                        game->PlayWord(other.WordStr());
                    }
                }
            }
            game->PlayWord(word->WordStr());
        }
        // Drops the calls made so far, so the last check sees just what the collect hook does to
        // the board.
        board->Take();

        TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(cell->Index()), board.get());

        EXPECT_EQ(GiftCell(*game), nullptr) << c.name;
        EXPECT_FALSE(cell->ContainsComponent<HasItemComponent>()) << c.name;
        EXPECT_TRUE(services->bubbleGift->collected) << c.name;
        EXPECT_EQ(services->analytics->EventTexts(), std::vector<std::string>{c.event}) << c.name;
        auto button = c.button;
        // The gift's cell is known only once the level is built, so its coordinates are added here
        // to the row's last entry, "fly from ".
        button.back() += CellText(cell->X(), cell->Y());
        EXPECT_EQ(Button(), button) << c.name;
        EXPECT_EQ(board->Take(), std::vector<std::string>{"gift " + CellText(cell->X(), cell->Y()) + " off"}) << c.name;
    }
}

// The item's second argument decides whether the shuffle hook may move it. A jumping gift must end
// on another cell, take the item mark with it and be switched off on the old cell before it is
// shown on the new one; a still one causes no board call.
TEST_F(BubbleGiftPluginTest, AJumpingButterflyMovesAfterEachWordAndAStillOneStays) {
    for (const bool jumps : {true, false}) {
        services = std::make_shared<PluginServices>();
        services->bubbleGift->enabled = true;
        services->bubbleGift->gift = std::make_shared<BubbleGiftItem>(600, jumps);
        services->player->SetLevel(5);
        auto game = StartLevel();
        auto* before = GiftCell(*game);
        board->Take();

        TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());

        auto* after = GiftCell(*game);
        ASSERT_NE(after, nullptr);
        if (!jumps) {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(board->Take().empty());
            continue;
        }
        EXPECT_NE(after, before);
        EXPECT_FALSE(before->ContainsComponent<HasItemComponent>());
        EXPECT_TRUE(after->ContainsComponent<HasItemComponent>());
        EXPECT_EQ(board->Take(), (std::vector<std::string>{"gift " + CellText(before->X(), before->Y()) + " off",
                                                           "gift " + CellText(after->X(), after->Y()) + " on"}));
    }
}

TEST_F(BubbleGiftPluginTest, TheButterflysCellIsSavedAndTheRestoredLevelPutsItThere) {
    auto game = StartLevel();
    auto* cell = GiftCell(*game);
    const auto saved = SavedState(*services, *game, "BubbleGift");
    EXPECT_EQ(saved, R"({"ip":{"x":)" + std::to_string(cell->X()) + R"(,"y":)" + std::to_string(cell->Y()) + "}}");

    // Five different seeds, 1 to 5, make it unlikely that the restored gift reaches the saved cell
    // by a random choice.
    for (std::uint64_t seed = 1; seed < 6; ++seed) {
        auto restored =
            ItemGame(*services, IslandsRecord(), {services->Serializer()->Deserialize("BubbleGift", saved)}, seed);
        restored->Start(0);
        // The set-up runs with a null board here, and the gift must be on the grid all the same.
        TilloraPuzzlePluginHooks::OnBoardSetup(*restored, nullptr);
        ASSERT_NE(GiftCell(*restored), nullptr);
        EXPECT_EQ(GiftCell(*restored)->Index(), cell->Index()) << seed;
    }

    // Without a gift on the board there is nothing to save.
    services->bubbleGift->enabled = false;
    EXPECT_EQ(SavedState(*services, *StartLevel(), "BubbleGift"), "(null)");
}

// A saved position counts only if its cell can carry the gift. Otherwise the level still gets a
// gift, on a cell with a letter, instead of failing or going without.
TEST_F(BubbleGiftPluginTest, ASavedCellThatCannotHoldTheGiftFallsBackToAFreeOne) {
    // (1, 1) has no letter.
    auto game = StartLevel(std::string(R"({"ip":{"x":1,"y":1}})"));
    auto* cell = GiftCell(*game);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->IsEmpty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
