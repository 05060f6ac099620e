/*
 * Sets up the counter, the offer and the popup around one player, one price provider and one
 * screen provider, so that a purchase in the popup reaches the inventory the counter follows. The
 * constructor's order counts: the catalog comes before the player, and the offer before the popup
 * that receives it. Tests either change the inventory directly or call OpenOffer to bring the
 * popup up as a failed level would.
 */
#pragma once

// The moves counter and the out-of-moves offer on a popup test scene: a player whose inventory stores
// `Moves` (so that spending them is an inventory change like any other), the counter with its label, the
// offer with a price fixture of three tiers and the out-of-moves popup registered under its id.

#include "wordgame/moves/MovesTestSupport.h"

#include "wordgame/moves/MovesController.h"
#include "wordgame/moves/OutOfMovesController.h"
#include "wordgame/moves/OutOfMovesPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/PlayerTestSupport.h"

#include <memory>

namespace Corvella::Tillora::Testing {

// Coins, Moves (countable and stored) and the woodpecker, as the shared catalog of this test program.
inline void MovesCatalog() {
    // Static, so the catalog is built and made the default on the first call; later fixtures find
    // it in place. The cast below just marks the variable as used.
    static const std::shared_ptr<SkuCatalog> catalog =
        SkuCatalogBuilder()
            .Add(1, "Coins", SkuFlags::Countable | SkuFlags::Currency)
            .Add(2, "Moves", SkuFlags::Countable | SkuFlags::Bonus)
            .Add(13, "Pecker", SkuFlags::Countable | SkuFlags::Booster | SkuFlags::PreGameBooster)
            .MakeDefault()
            .Build();
    (void)catalog;
}

// 5 moves cost 100, 150 and 200 coins at the three tiers; a single move 30.
inline SkuCostConfig MovesPrices() {
    SkuCost moves;
    moves.skuId = SkuId::Moves;
    // Five single moves would cost 5 x 30 = 150, so the first bundle is cheaper, the second equal
    // and the third dearer. The bundle size stays at 5, which leaves the price as the one
    // difference between tiers.
    moves.coinCost = 30;
    moves.bundleAmount = 5;
    moves.bundleCoinCost = 100;
    moves.bundleAmount2 = 5;
    moves.bundleCoinCost2 = 150;
    moves.bundleAmount3 = 5;
    moves.bundleCoinCost3 = 200;
    SkuCostConfig config;
    config.costsArray = std::vector<std::optional<SkuCost>>{moves};
    return config;
}

class MovesTest : public LevelFlowTest {
protected:
    MovesTest() {
        // Comes first because the player's inventory works with SKUs from the default catalog.
        MovesCatalog();
        player = MakeTestPlayer(clock);
        const SkuCostConfig prices = MovesPrices();
        costs->Reset(&prices);

        Engine::GameObject* counterRoot = Rect("Moves", nullptr, {0, 800}, {200, 100})->GetGameObject();
        moves = counterRoot->AddComponent<MovesController>();
        // The number sits on a child of its own. Hiding it leaves the controller's object active,
        // so the controller goes on following the inventory while nothing is shown.
        counter = Rect("Counter", counterRoot, {0, 0}, {200, 100})->GetGameObject();
        movesLabel = counter->AddComponent<Engine::UI::TextLabel>();
        auto* balance = counter->AddComponent<Effects::UITextCounterEffect>();
        balance->labelText.Reset(movesLabel);
        // With no duration the label has its final number at once, and tests can read it without
        // running frames.
        balance->duration = 0;
        moves->counterObject.Reset(counter);
        moves->_moveBalance.Reset(balance);
        moves->SetPlayer(player);
        moves->SetScreenProvider(screens);
        // A plain pointer back to the counter. A test that destroys the counter has to clear it.
        screens->screen.counter = moves;

        offer = Engine::GameObject::Create("OutOfMoves", canvasObject)->AddComponent<OutOfMovesController>();
        offer->SetServices({player, costs, screens, gameManager, woodpecker});

        popup = ScenePopup<OutOfMovesPopup>(Popups::PopupID::out_of_moves);
        Engine::GameObject* go = popup->GetGameObject();
        popup->descriptionText.Reset(
            Rect("Description", go, {0, 100}, {600, 200})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        buy = Rect("Buy", go, {0, -100}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        video = Rect("Video", go, {0, -250}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        close = Rect("Close", go, {250, 250}, {80, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        popup->buyButton.Reset(buy);
        popup->rewardedVideoButton.Reset(video);
        popup->closeButton.Reset(close);
        // Takes the offer built above, so this line cannot move ahead of it.
        popup->SetServices({offer, videos, screens, navigation});
        Frame(0.01f);
    }

    // The level has run out of turns and the screen opens the offer.
    void OpenOffer() {
        // The screen's turns and the counter's number are separate values, and both are set to 0
        // so that they agree when the offer opens.
        screens->screen.turnsLeft = 0;
        moves->SetMovesText(0);
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "out_of_moves";
        eventData->TriggerPlace = "WordGame::CheckLevelFailed";
        // In a helper, a failed assertion returns from the helper alone; the calling test goes on.
        ASSERT_TRUE(
            manager->Show(Popups::PopupID::out_of_moves, nullptr, Closed(), nullptr, nullptr, nullptr, eventData));
        // Half a second lets the popup finish opening before its state is checked.
        Run(0.5);
        ASSERT_TRUE(popup->IsShowing());
    }
    // Sets the balance to this amount and does not add to it.
    void SetCoins(std::int64_t coins) { SetBalance(*player, SkuId::Coins, coins); }
    std::int64_t Coins() const { return player->Inventory().GetSkuAmount(SkuId::Coins); }
    std::int64_t Peckers() const { return player->Inventory().GetSkuAmount(SkuId::Pecker); }
    bool CounterShown() const { return counter->ActiveSelf(); }

    std::shared_ptr<Player2> player;
    // The loading function yields no configuration, so the prices are those given to Reset in the
    // constructor.
    std::shared_ptr<SkuCostProvider> costs = std::make_shared<SkuCostProvider>(
        [](CancellationToken) -> Task<std::shared_ptr<SkuCostConfig>> { co_return nullptr; });
    std::shared_ptr<FakeWoodpecker> woodpecker = std::make_shared<FakeWoodpecker>();
    std::shared_ptr<FakeRewardedVideos> videos = std::make_shared<FakeRewardedVideos>();
    // The scene owns these objects. The pointers are for reading and tapping, and they dangle once
    // a test destroys the object.
    MovesController* moves = nullptr;
    Engine::GameObject* counter = nullptr;
    Engine::UI::TextLabel* movesLabel = nullptr;
    OutOfMovesController* offer = nullptr;
    OutOfMovesPopup* popup = nullptr;
    Engine::UI::Button* buy = nullptr;
    Engine::UI::Button* video = nullptr;
    Engine::UI::Button* close = nullptr;
};

} // namespace Corvella::Tillora::Testing
