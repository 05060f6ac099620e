/*
 * Runs levels with the collections plugin against a fake of the collection events and follows an
 * item from its placement to the end of the level. A new level asks the campaign for its items,
 * puts them on cells and opens a transaction. Opening a cell adds its item to that transaction,
 * the collect hook then starts the item's flight on the board, and the level's end commits the
 * transaction while quitting rolls it back. The remaining tests save and restore this state, also
 * when the campaign has changed or is no longer active.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/CollectionItemComponent.h"
#include "puzzle/plugins/RunCollectableAnimationComponent.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using CollectionsPlugin = WordPuzzleCollectionsPlugin;

// services must be configured before StartLevel, which builds the plugin from it and replaces
// board with one for the new game.
class CollectionsPluginTest : public ::testing::Test {
protected:
    // The fake's other defaults already describe an active campaign that offers two items, so this
    // is the one switch to turn on.
    CollectionsPluginTest() { services->collectionEvents->hasCampaign = true; }

    std::shared_ptr<WordPuzzleGame> StartLevel(const std::string& record = IslandsRecord()) {
        auto game = ItemGame(*services, record, {TilloraPluginFactory::CreateCollections(*services, std::nullopt)});
        // The game is started before its board is built, so the first calls on the board come from
        // the set-up hook.
        game->Start(0);
        board = std::make_unique<FakeBoard>(*game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());
        return game;
    }

    // Looks the fake up on each call, so it follows services when a table row replaces it.
    FakeCollectionEvents& Events() { return *services->collectionEvents; }

    // The cells of the level's collection items, in grid order.
    static std::vector<WordPuzzleCell*> Items(WordPuzzleGame& game) {
        return WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(game);
    }

    // The cell is opened by a move, and then shows its letter.
    void Find(WordPuzzleGame& game, WordPuzzleCell& cell) {
        game.RevealCells({&cell}, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
        // The view comes from the board of the latest StartLevel, so game has to be the one which
        // that call returned.
        TilloraPuzzlePluginHooks::OnCanCollect(game, board->View(cell.Index()), board.get());
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::unique_ptr<FakeBoard> board;
};

// The two items are checked from three sides: the cells carry the components, the campaign was
// asked for its trigger once and holds one transaction, and the board was told to show each item.
TEST_F(CollectionsPluginTest, ANewLevelSpreadsTheCampaignsItemsOverDifferentWordsAndOpensTheLevelTransaction) {
    auto game = StartLevel();

    const auto cells = Items(*game);
    ASSERT_EQ(cells.size(), 2u);
    // Cells in different rows cannot belong to the same horizontal word.
    EXPECT_NE(cells[0]->Y(), cells[1]->Y());
    for (auto* cell : cells) {
        std::shared_ptr<CollectionItemComponent> item;
        ASSERT_TRUE(cell->TryGetComponent(item));
        EXPECT_EQ(item->IconUrl(), "https://cdn/collection/acorn.png");
        EXPECT_EQ(SkuText(item->SkuItem()), "CollectionMilestoneItem=1");
        EXPECT_TRUE(cell->ContainsComponent<HasItemComponent>());
    }
    EXPECT_EQ(Events().triggersAsked, std::vector<std::string>{"collection_challenge_trigger"});
    ASSERT_EQ(Events().transactions.size(), 1u);
    EXPECT_EQ(Events().transactions[0].first, "Level");
    EXPECT_EQ(Events().funnels, std::vector<std::string>{"WordPuzzleCollectionsPlugin/LevelStarted"});
    // The board shows each item with the event's icon.
    const std::string icon = " icon https://cdn/collection/acorn.png";
    EXPECT_EQ(board->Take(),
              (std::vector<std::string>{
                  "reward " + CellText(cells[0]->X(), cells[0]->Y()) + " show CollectionMilestoneItem=1" + icon,
                  "reward " + CellText(cells[1]->X(), cells[1]->Y()) + " show CollectionMilestoneItem=1" + icon}));
}

// Each row takes away one thing that a new level needs for its items. Without items no transaction
// may be opened either, so the save is null and quitting must cope with having none.
TEST_F(CollectionsPluginTest, ALevelGetsNoItemsWhenTheCampaignOffersNone) {
    struct Case {
        const char* name;
        std::function<void(FakeCollectionEvents&)> setUp;
    };
    const std::vector<Case> cases{
        {"no campaign", [](FakeCollectionEvents& events) { events.hasCampaign = false; }},
        {"an inactive campaign", [](FakeCollectionEvents& events) { events.active = false; }},
        {"its trigger does not pass", [](FakeCollectionEvents& events) { events.triggerPasses = false; }},
        {"no items_in_level_count", [](FakeCollectionEvents& events) { events.data.clear(); }},
        {"items_in_level_count 0", [](FakeCollectionEvents& events) { events.data["items_in_level_count"] = 0; }},
        {"a paused campaign", [](FakeCollectionEvents& events) { events.running = false; }},
    };
    for (const auto& c : cases) {
        services = std::make_shared<PluginServices>();
        services->collectionEvents->hasCampaign = true;
        // Events() already returns the new fake here. The row has to be applied after the reset,
        // which would wipe it, and before the level is started, which reads it.
        c.setUp(Events());
        auto game = StartLevel();
        EXPECT_TRUE(Items(*game).empty()) << c.name;
        EXPECT_TRUE(Events().transactions.empty()) << c.name;
        // Quitting has nothing to roll back.
        EXPECT_NO_THROW(TilloraPuzzlePluginHooks::OnLevelQuit(*game, board.get(), game->Funnel())) << c.name;
        EXPECT_EQ(SavedState(*services, *game, "Collections"), "(null)") << c.name;
    }
}

// Five items are asked for, but the number is cut to the words that can take one, which is 2 on
// this board.
TEST_F(CollectionsPluginTest, ABoardWithFewerFreeWordsGetsFewerItems) {
    Events().data["items_in_level_count"] = 5;
    // cat and top share their crossing cell, which never takes an item: two words, two items.
    auto game = StartLevel(CatTopJson());
    const auto cells = Items(*game);
    ASSERT_EQ(cells.size(), 2u);
    for (const auto* cell : cells) {
        // A cell with both a horizontal and a vertical word is the crossing, and it must stay
        // without an item.
        EXPECT_FALSE(cell->HorizontalWord() != nullptr && cell->VerticalWord() != nullptr);
    }
}

TEST_F(CollectionsPluginTest, FoundItemsGoIntoTheTransactionThatTheLevelsEndCommits) {
    auto game = StartLevel();
    const auto cells = Items(*game);
    auto& plugin = *PluginOf<CollectionsPlugin>(*game);
    // Drops the calls that showed the items, so that the flight is the one call left to compare.
    board->Take();

    // The move that opens the cell counts the item; its flight waits for the letter.
    game->RevealCells({cells[0]}, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
    // Opening the cell swaps the item component for the animation component. HasItemComponent
    // stays on the cell until the collect hook has started the flight.
    EXPECT_FALSE(cells[0]->ContainsComponent<CollectionItemComponent>());
    EXPECT_TRUE(cells[0]->ContainsComponent<RunCollectableAnimationComponent>());
    EXPECT_TRUE(cells[0]->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(plugin.CollectedItems(), 1);
    EXPECT_EQ(Events().transactions[0].second->items, 1);
    // The transaction already holds 1 item while the collection outside it still stands at 0:
    // opening a cell alone does not change it.
    EXPECT_EQ(Events().collection, 0);
    TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(cells[0]->Index()), board.get());
    EXPECT_FALSE(cells[0]->ContainsComponent<RunCollectableAnimationComponent>());
    EXPECT_FALSE(cells[0]->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"reward " + CellText(cells[0]->X(), cells[0]->Y()) + " fly"});

    // Won or failed, the level's end keeps what was found.
    TilloraPuzzlePluginHooks::OnLevelComplete(*game, board.get(), game->Funnel());
    EXPECT_EQ(Events().transactions[0].second->status, "committed");
    EXPECT_EQ(Events().funnels.back(), "WordPuzzleCollectionsPlugin/ingame_reward_item_collected");
}

// The rollback concerns the transaction alone. The plugin keeps its own count, so the save can
// carry the found item over to the restored level.
TEST_F(CollectionsPluginTest, QuittingRollsTheFoundItemsBackButTheSaveKeepsThem) {
    auto game = StartLevel();
    const auto cells = Items(*game);
    Find(*game, *cells[0]);

    TilloraPuzzlePluginHooks::OnLevelQuit(*game, board.get(), game->Funnel());

    EXPECT_EQ(Events().transactions[0].second->status, "rolled back");
    const auto remaining = CellText(cells[1]->X(), cells[1]->Y());
    // cc is 1 for the found item, cs lists just the cell whose item is still hidden, and iu is the
    // icon that the items show.
    EXPECT_EQ(SavedState(*services, *game, "Collections"), R"({"cc":1,"cs":[{"x":)" + std::to_string(cells[1]->X()) +
                                                               R"(,"y":)" + std::to_string(cells[1]->Y()) +
                                                               R"(}],"iu":"https://cdn/collection/acorn.png"})");

    // The restored level puts the item back and adds the found one to a new transaction.
    auto restored = SaveAndRestore(*services, *game);
    EXPECT_EQ(CellsWith<CollectionItemComponent>(*restored), std::vector<std::string>{remaining});
    // The restored level uses the same services, so the fake lists both transactions: index 0 is
    // the one rolled back, index 1 the new one, which begins with the 1 found item instead of 0.
    ASSERT_EQ(Events().transactions.size(), 2u);
    EXPECT_EQ(Events().transactions[1].second->status, "open");
    EXPECT_EQ(Events().transactions[1].second->items, 1);
    EXPECT_EQ(PluginOf<CollectionsPlugin>(*restored)->CollectedItems(), 1);
    // The trigger is asked only when a level starts anew.
    EXPECT_EQ(Events().triggersAsked.size(), 1u);
}

// The save names another icon than the running campaign, yet its progress is kept: cell (1, 2)
// still gets an item, now with the running icon, and the 2 found items go into the new
// transaction.
TEST_F(CollectionsPluginTest, ASaveOfAnotherCollectionMovesToTheRunningOne) {
    auto plugin = services->Serializer()->Deserialize(
        "Collections", R"({"cc":2,"cs":[{"x":1,"y":2}],"iu":"https://cdn/collection/old.png"})");
    auto game = ItemGame(*services, IslandsRecord(), {plugin});

    std::shared_ptr<CollectionItemComponent> item;
    // The test neither starts the game nor sets up a board, so creating the game must be enough to
    // put the saved items back.
    ASSERT_TRUE(game->Grid().GetCellAt(1, 2)->TryGetComponent(item));
    EXPECT_EQ(item->IconUrl(), "https://cdn/collection/acorn.png");
    EXPECT_EQ(Events().transactions.at(0).second->items, 2);
    const auto logged = services->logs->Messages();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "The collection is different. Migrate the current one."),
              logged.end());
}

// With an inactive campaign both the 2 found items and the saved cell are dropped. No transaction
// is opened, and the level is created without items.
TEST_F(CollectionsPluginTest, ASaveWithoutAnActiveCampaignIsLost) {
    Events().active = false;
    auto plugin = services->Serializer()->Deserialize("Collections", R"({"cc":2,"cs":[{"x":1,"y":2}],"iu":null})");
    auto game = ItemGame(*services, IslandsRecord(), {plugin});

    EXPECT_TRUE(Items(*game).empty());
    EXPECT_TRUE(Events().transactions.empty());
    // The whole list is compared, so a second warning would fail the test too.
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning),
              std::vector<std::string>{"The collections save is lost as campaign is not active."});
}

} // namespace
} // namespace Corvella::Tillora::Testing
