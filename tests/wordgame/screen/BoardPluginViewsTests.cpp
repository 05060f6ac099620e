// The level screen's real board under the real item plugins: the plugins find the screen cell of a model cell
// through their board interface and drive its item views.

#include "BoardTestSupport.h"

#include "puzzle/plugins/PluginTestSupport.h"

#include "framework/core/Exceptions.h"
#include "puzzle/plugins/BubbleGiftComponent.h"
#include "puzzle/plugins/InGameRewardComponent.h"
#include "puzzle/plugins/InGameRewardItem.h"
#include "puzzle/plugins/SeasonalQuestCollectableComponent.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "ui/effects/MoveByArcEffect.h"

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
    Engine::Transform* questCounter = nullptr;
    bool IsDailyChaseActive() const override { return false; }
    Engine::Transform* CollectableItemsTarget() const override { return questCounter; }
    Engine::Transform* SkuItemTarget() const override { return sku; }
    void AddWeeklyBonusItem(const SkuItem&) override {}
};

// The quest's look on the board: its item picture and the progression videos it was asked to offer.
class QuestItemLook final : public IBoardCollectables {
public:
    std::string CurrentItemIcon() const override { return "quest/acorn.png"; }
    void TryShowProgressionRv() override { ++videoOffers; }
    int videoOffers = 0;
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

// The quest's item is counted by its plugin when its cell is revealed; the board only presents it, and only when
// the board has the quest's look: a find is counted once, with or without the look, however often the cell asks
// to collect, and a save taken after the find restores it counted once.
TEST_F(BoardPluginViewsTest, TheQuestItemShowsOnlyWithTheBoardsLookAndItsFindIsCountedOnce) {
    struct LookCase {
        const char* name;
        bool look;
    };
    const LookCase cases[] = {{"without the look", false}, {"with the look", true}};
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        plugins = std::make_shared<PluginServices>();
        plugins->seasonalQuest->enabled = true;
        const auto look = std::make_shared<QuestItemLook>();
        services->collectables = c.look ? look : nullptr;
        targets->questCounter = Rect("QuestCounter", nullptr, {300, 900}, {10, 10});
        auto game = StartLevel({TilloraPluginFactory::CreateSeasonalQuest(*plugins, std::nullopt)});
        WordPuzzleCell* itemCell = OnlyCellWith<SeasonalQuestCollectableComponent>(*game);
        ASSERT_NE(itemCell, nullptr);
        for (WordBoardCell* view : board->GetWordBoardCells()) {
            const bool isItemCell = view->Col() == itemCell->X() && view->Row() == itemCell->Y();
            EXPECT_EQ(view->_uiCollectableItem->GetGameObject()->ActiveSelf(), c.look && isItemCell)
                << "cell " << view->Col() << "," << view->Row();
        }
        WordBoardCell* cellView = CellAt(itemCell->X(), itemCell->Y());
        UICollectableItemController* item = cellView->_uiCollectableItem.Get();
        EXPECT_EQ(cellView->IsCollectableItemShown(), c.look);
        if (c.look) {
            ASSERT_NE(item->View(), nullptr);
            EXPECT_EQ(item->View()->_image->Sprite(), "quest/acorn.png");
            EXPECT_EQ(item->View()->_image->GetColor(), Engine::Color::White());
        }

        game->PlayWord(itemCell->HorizontalWord()->WordStr());
        EXPECT_EQ(plugins->seasonalQuest->cached, std::vector<std::int32_t>{12}) << "counted at the reveal";
        for (int ask = 0; ask < 2; ++ask) {
            TilloraPuzzlePluginHooks::OnCanCollect(*game, cellView, board);
            cellView->CollectItem();
        }
        EXPECT_EQ(plugins->seasonalQuest->cached, std::vector<std::int32_t>{12}) << "the collect only presents";
        EXPECT_EQ(item->Collected(), c.look);
        EXPECT_EQ(look->videoOffers, c.look ? 1 : 0);
        EXPECT_EQ(item->View() != nullptr ? item->View()->CollectTarget() : nullptr,
                  c.look ? targets->questCounter : nullptr);

        // Killed after the save: the restored level holds the find once and shows no item again.
        const std::string saved = SavedState(*plugins, *game, "SeasonalQuest");
        EXPECT_EQ(saved, R"({"ip":null,"id":12,"ic":true,"sc":0})");
        auto restored = StartLevel({plugins->Serializer()->Deserialize("SeasonalQuest", saved)});
        EXPECT_EQ(plugins->seasonalQuest->cached, std::vector<std::int32_t>{12});
        EXPECT_EQ(OnlyCellWith<SeasonalQuestCollectableComponent>(*restored), nullptr);
    }
}

// The item view's own guards: a collect needs a target, an item of id 0 or more, the view on and not collected.
TEST_F(BoardPluginViewsTest, AQuestItemIsCollectedOnlyWithATargetAKnownIdWhileShownAndOnce) {
    struct CollectCase {
        const char* name;
        std::int32_t id;
        bool target;
        bool active;
        bool collects;
    };
    const CollectCase cases[] = {
        {"shown with a target", 0, true, true, true},
        {"an id below 0", -1, true, true, false},
        {"no target", 4, false, true, false},
        {"hidden", 4, true, false, false},
    };
    Engine::Transform* counter = Rect("Counter", nullptr, {300, 900}, {10, 10});
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* host = Stretch("QuestItem", nullptr);
        auto* item = host->AddComponent<UICollectableItemController>();
        const auto look = std::make_shared<QuestItemLook>();
        auto sounds = std::make_shared<SoundLog>();
        item->SetServices(look, sounds);
        item->SetupItem(std::make_shared<const CollectableItem>(CollectableItem{c.id, "acorn", "a.png", "b.png"}));
        EXPECT_TRUE(item->IsShown());
        host->SetActive(c.active);
        item->Collect(c.target ? counter : nullptr);
        EXPECT_EQ(item->Collected(), c.collects);
        if (c.collects) {
            item->Collect(counter);
        }
        EXPECT_EQ(look->videoOffers, c.collects ? 1 : 0);
        ASSERT_EQ(sounds->played.size(), c.collects ? 1u : 0u);
        if (c.collects) {
            EXPECT_EQ(sounds->played[0].id, Audio::AudioIndex::daily_bonus_choose);
        }
        item->DisableView();
        EXPECT_FALSE(item->Collected());
        EXPECT_FALSE(host->ActiveSelf());
        Engine::Object::DestroyImmediate(host);
    }
}

// The found item's flight as the level layout sets it up: an arc of 0.6 s on the item's picture with no start of its
// own, hiding the picture on arrival. It leaves from the item's place on its cell and lands on the target.
TEST_F(BoardPluginViewsTest, AFoundQuestItemFliesFromItsCellToTheTargetAndHidesThere) {
    Engine::GameObject* host = Rect("QuestItem", nullptr, {-200, -300}, {60, 60})->GetGameObject();
    auto* item = host->AddComponent<UICollectableItemController>();
    Engine::GameObject* viewObject = Stretch("View", host);
    auto* view = viewObject->AddComponent<UICollectableItemView>();
    Engine::GameObject* icon = Stretch("Icon", viewObject);
    view->_image.Reset(icon->AddComponent<Engine::UI::Image>());
    auto* flight = icon->AddComponent<Effects::MoveByArcEffect>();
    flight->duration = 0.6f;
    flight->disableOnComplete = true;
    view->_moveEffect.Reset(flight);
    item->_view.Reset(view);
    item->SetServices(std::make_shared<QuestItemLook>(), nullptr);
    item->SetupItem(std::make_shared<const CollectableItem>(CollectableItem{0, "acorn", "a.png", "b.png"}));
    Frame(0.02f);
    Engine::Transform* target = Rect("Dropdown", nullptr, {300, 900}, {10, 10});
    const Engine::Vector3 cell = viewObject->GetTransform()->Position();
    const Engine::Vector3 end = target->Position();
    ASSERT_GT(end.x - cell.x, 100.0f);
    EXPECT_NEAR(icon->GetTransform()->Position().x, cell.x, 0.5f) << "the picture sits on its cell";

    item->Collect(target);
    Frames(15, 0.02f);
    const Engine::Vector3 halfway = icon->GetTransform()->Position();
    EXPECT_GT(halfway.x, cell.x + 10) << "on its way after 0.3 s";
    EXPECT_LT(halfway.x, end.x - 10);
    EXPECT_TRUE(icon->ActiveSelf());
    Frames(20, 0.02f);
    EXPECT_NEAR(icon->GetTransform()->Position().x, end.x, 0.5f);
    EXPECT_NEAR(icon->GetTransform()->Position().y, end.y, 0.5f);
    EXPECT_FALSE(icon->ActiveSelf()) << "hidden once it has landed";

    // The next level's item on the same cell starts on the cell again.
    item->DisableView();
    host->SetActive(true);
    item->SetupItem(std::make_shared<const CollectableItem>(CollectableItem{0, "acorn", "a.png", "b.png"}));
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_NEAR(icon->GetTransform()->Position().x, cell.x, 0.5f);
    EXPECT_NEAR(icon->GetTransform()->Position().y, cell.y, 0.5f);
}

} // namespace
} // namespace Corvella::Tillora::Testing
