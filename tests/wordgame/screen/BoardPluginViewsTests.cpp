// The level screen's real board under the real item plugins: the plugins find the screen cell of a model cell
// through their board interface and drive its item views.

#include "BoardTestSupport.h"

#include "puzzle/plugins/PluginTestSupport.h"

#include "framework/core/Exceptions.h"
#include "puzzle/plugins/BubbleGiftComponent.h"
#include "puzzle/plugins/InGameRewardComponent.h"
#include "puzzle/plugins/InGameRewardItem.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;

class CollectTargets final : public IBoardLevelScreen {
public:
    Engine::Transform* sku = nullptr;
    bool IsDailyChaseActive() const override { return false; }
    Engine::Transform* CollectableItemsTarget() const override { return nullptr; }
    Engine::Transform* SkuItemTarget() const override { return sku; }
    void AddWeeklyBonusItem(const SkuItem&) override {}
};

// Cells with item views, the plugins' own fakes of their features, and a level screen with a SKU target.
class BoardPluginViewsTest : public BoardTest {
protected:
    BoardPluginViewsTest() {
        withItemViews = true;
        targets->sku = Rect("SkuTarget", nullptr, {0, 900}, {10, 10});
        services->levelScreen = targets;
        plugins->bubbleGift->enabled = true;
        plugins->player->SetLevel(5);
        plugins->inGameRewards->enabled = true;
        MakeBoard(600, 500);
    }

    // "cat", "dog" and "pig" on rows 0, 2 and 4 with the given plugins, set up on the board, after the plugins'
    // board set-up hook.
    std::shared_ptr<WordPuzzleGame> StartLevel(std::vector<WordPuzzle::PluginPtr> levelPlugins) {
        auto game = ItemGame(*plugins, IslandsRecord(), std::move(levelPlugins));
        game->Start(0);
        SetUp(game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board);
        return game;
    }

    template <class T> static WordPuzzleCell* OnlyCellWith(WordPuzzleGame& game) {
        WordPuzzleCell* found = nullptr;
        for (auto& cell : game.Grid()) {
            if (cell.ContainsComponent<T>()) {
                EXPECT_EQ(found, nullptr) << "more than one cell carries the item";
                found = &cell;
            }
        }
        return found;
    }

    // Reveals the cell's letter as a hint does; the board raises the plugins' can-collect hook with its view.
    void Hint(const WordPuzzleCell& cell) { board->ShowLetterForHint(cell, false, 0, false, false, false); }

    std::shared_ptr<PluginServices> plugins = std::make_shared<PluginServices>();
    std::shared_ptr<CollectTargets> targets = std::make_shared<CollectTargets>();
};

TEST_F(BoardPluginViewsTest, TheButterflyShowsOnTheScreenCellOfItsModelCellAndGoesWhenThatCellIsRevealed) {
    auto game = StartLevel({TilloraPluginFactory::CreateBubbleGift(*plugins, std::nullopt)});
    WordPuzzleCell* giftCell = OnlyCellWith<BubbleGiftComponent>(*game);
    ASSERT_NE(giftCell, nullptr);

    for (WordBoardCell* view : board->GetWordBoardCells()) {
        const bool isGiftCell = view->Col() == giftCell->X() && view->Row() == giftCell->Y();
        EXPECT_EQ(view->GetBubbleGiftItemController()->View()->GetGameObject()->ActiveSelf(), isGiftCell)
            << "cell " << view->Col() << "," << view->Row();
    }
    const std::vector<std::string> shown = board->PresentText();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Butterfly");

    Hint(*giftCell);
    BubbleGiftItemController* gift = CellAt(giftCell->X(), giftCell->Y())->GetBubbleGiftItemController();
    EXPECT_TRUE(plugins->bubbleGift->collected);
    EXPECT_TRUE(CellsWith<BubbleGiftComponent>(*game).empty());
    EXPECT_FALSE(gift->IsViewEnabled());
    EXPECT_FALSE(gift->View()->GetGameObject()->ActiveSelf());
    const std::vector<std::string> after = board->PresentText();
    EXPECT_TRUE(std::find(after.begin(), after.end(), "Butterfly") == after.end());
}

// The butterfly asked for before its view is attached shows when the view comes; a cell reused hides it.
TEST_F(BoardPluginViewsTest, TheButterflyAskedForBeforeItsViewShowsOnceTheViewIsAttached) {
    Engine::GameObject* host = Stretch("LateGift", board->GetGameObject());
    auto* controller = host->AddComponent<BubbleGiftItemController>();
    controller->EnableView();
    EXPECT_EQ(controller->TransformView(), nullptr);
    Engine::GameObject* butterfly = Stretch("Butterfly", host);
    butterfly->SetActive(false);
    controller->SetView(butterfly->AddComponent<BubbleGiftItemView>());
    EXPECT_TRUE(butterfly->ActiveSelf());
    EXPECT_EQ(controller->TransformView(), butterfly->GetTransform());
    controller->DisableView();
    EXPECT_FALSE(butterfly->ActiveSelf());
}

TEST_F(BoardPluginViewsTest, ARewardSkuShowsOnTheScreenCellOfItsModelCellAndFliesToTheTargetWhenRevealed) {
    const std::vector<std::int64_t> coinsFive{static_cast<std::int64_t>(SkuId::Coins), 5};
    const auto coins = std::make_shared<InGameRewardItem>(
        InGameRewardItemDto{.uj = true, .sc = 0, .jgrid = 1, .c = 5, .imp = 1, .rw = SkuBundleDto{coinsFive}}, 31);
    plugins->inGameRewards->items = {coins};
    plugins->inGameRewards->maxMoves[{1, 3}] = 2;
    auto game = StartLevel({TilloraPluginFactory::CreateInGameRewards(*plugins, std::nullopt)});
    WordPuzzleCell* itemCell = OnlyCellWith<InGameRewardComponent>(*game);
    ASSERT_NE(itemCell, nullptr);

    const SkuItem shown(static_cast<std::uint16_t>(SkuId::Coins), 5);
    const auto expectShownOnlyOn = [&](const WordPuzzleCell& itemCell) {
        for (WordBoardCell* view : board->GetWordBoardCells()) {
            const bool isItemCell = view->Col() == itemCell.X() && view->Row() == itemCell.Y();
            EXPECT_EQ(view->RewardItemView()->ShownSkuItem(), isItemCell ? shown : SkuItem())
                << "cell " << view->Col() << "," << view->Row();
        }
        UICellSkuItemView* sku =
            CellAt(itemCell.X(), itemCell.Y())->GetInGameRewardItemController()->CurrentuICellSkuItemView();
        EXPECT_TRUE(sku != nullptr && sku->GetGameObject()->ActiveSelf() && sku->Item() == shown);
        return sku;
    };
    expectShownOnlyOn(*itemCell);

    // A jump moves the item: the old cell's view is hidden, the new one shows the item and its jumps left.
    board->ShuffleCollectableItems();
    WordPuzzleCell* jumpedTo = OnlyCellWith<InGameRewardComponent>(*game);
    ASSERT_NE(jumpedTo, nullptr);
    ASSERT_NE(jumpedTo, itemCell);
    UICellSkuItemView* sku = expectShownOnlyOn(*jumpedTo);
    ASSERT_NE(sku, nullptr);
    EXPECT_EQ(sku->Jumps(), coins->JumpsLeft());

    Hint(*jumpedTo);
    EXPECT_TRUE(CellsWith<InGameRewardComponent>(*game).empty());
    EXPECT_EQ(sku->CollectTarget(), targets->sku);

    // The next level takes the same cells back from the pool: none of them still claims the old SKU.
    plugins->inGameRewards->items.clear();
    StartLevel({TilloraPluginFactory::CreateInGameRewards(*plugins, std::nullopt)});
    for (WordBoardCell* view : board->GetWordBoardCells()) {
        EXPECT_TRUE(view->RewardItemView()->ShownSkuItem().IsNull()) << "cell " << view->Col() << "," << view->Row();
    }
}

TEST_F(BoardPluginViewsTest, ThePluginsLookupGivesNullWhereTheBoardHasNoCellWhileTheScreensOwnLookupThrows) {
    auto game = StartLevel({});
    IWordBoardGrid& pluginBoard = *board;

    const WordPuzzleCell* empty = game->Grid().GetCellAt(1, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(pluginBoard.GetWordBoardCell(*empty), nullptr);
    EXPECT_THROW(std::as_const(*board).GetWordBoardCell(*empty), InvalidOperationException);

    const WordPuzzleCell* lettered = game->Grid().GetCellAt(2, 4);
    ASSERT_NE(lettered, nullptr);
    IWordBoardCell* view = pluginBoard.GetWordBoardCell(*lettered);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, static_cast<IWordBoardCell*>(CellAt(2, 4)));
    EXPECT_EQ(view->Col(), 2);
    EXPECT_EQ(view->Row(), 4);
}

} // namespace
} // namespace Corvella::Tillora::Testing
