/*
 * Carries out what the player picks in the out-of-moves offer, using the player's inventory, the
 * cost table and the loaded level screen. Buying reads the price first, trades coins for moves,
 * then hides the popup and goes on to the booster and the purchase counter. That counter lives on
 * the level screen and picks the price tier of the next purchase.
 */
#include "wordgame/moves/OutOfMovesController.h"

#include "player/skus/SkusExtensions.h"
#include "ui/popups/framework/PopupManager.h"

#include <algorithm>
#include <string>

namespace Corvella::Tillora {

IWordGameScreen* OutOfMovesController::Screen() const {
    return services_.screens ? services_.screens->CurrentScreen() : nullptr;
}

std::int64_t OutOfMovesController::MovesPrice() const {
    const IWordGameScreen* screen = Screen();
    if (screen == nullptr || !services_.costs) {
        return 0;
    }
    // Counters 0, 1 and 2 give tiers 0, 1 and 2; a counter of 5 still gives 2, so the tier never
    // leaves the three used here.
    const std::int32_t tier = std::clamp(screen->OutOfMovesCounter(), 0, 2);
    return services_.costs->GetCost(SkuId::Moves, MovesForCoins, tier);
}

void OutOfMovesController::HideActivePopup(bool cancelled) {
    // Acts on whichever popup the manager has active, not on a particular one, so callers must
    // hide before doing anything that could bring up another popup.
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (Popups::APopup* popup = manager != nullptr ? manager->ActivePopup() : nullptr) {
        popup->Hide(cancelled);
    }
}

void OutOfMovesController::BuyMoves() {
    // The local copy keeps the player, and so the inventory reference below, alive until the
    // method ends.
    const std::shared_ptr<Player2> player = services_.player;
    if (!player) {
        return;
    }
    // One funnel is shared by the trade and the woodpecker award, which ties both transactions to
    // the same purchase.
    const auto funnel = Funnel::CreateDefault();
    const std::int64_t price = MovesPrice();
    PlayerInventory& inventory = player->Inventory();
    if (!inventory.Trade(SkusExtensions::WithAmount(SkuId::Coins, price),
                         SkusExtensions::WithAmount(SkuId::Moves, MovesForCoins), PurchaseBonusType, Sender, funnel,
                         SkuTransactionFlags::None, 0)) {
        return;
    }
    HideActivePopup(false);
    if (!services_.gameManager) {
        return;
    }
    inventory.Add(SkusExtensions::WithAmount(SkuId::Pecker, PeckersPerPurchase), PurchaseBonusType, BoosterSender,
                  funnel, SkuTransactionFlags::None, OutOfMovesPopupId);
    if (services_.boosters) {
        services_.boosters->WoodpeckerUsedOutOfMoves();
    }
    // Counted last, after the price was read: the first purchase pays tier 0 and raises the
    // counter to 1, so the next one pays tier 1.
    if (IWordGameScreen* screen = Screen()) {
        screen->SetOutOfMovesCounter(screen->OutOfMovesCounter() + 1);
    }
}

void OutOfMovesController::RewardMovesByVideo() {
    if (!services_.player) {
        return;
    }
    // The out-of-moves counter is left alone, so a video does not raise the coin price.
    if (services_.player->Inventory().Add(SkusExtensions::WithAmount(SkuId::Moves, MovesForVideo), VideoBonusType,
                                          Sender, nullptr, SkuTransactionFlags::None, 0)) {
        HideActivePopup(false);
    }
}

void OutOfMovesController::ClosePopup(bool fail) {
    ClosePopup(ScreenSource::Game, fail);
}

void OutOfMovesController::ClosePopup(ScreenSource source, bool fail) {
    if (source != ScreenSource::Game || !fail) {
        return;
    }
    HideActivePopup(true);
    if (IWordGameScreen* screen = Screen()) {
        screen->FailLevel();
    }
}

// Uses the two scene numbers, not MovesPrice or MovesForCoins: movesToAdd 5 and movesCost 900 give
// "Add 5 moves for 900 coins".
void OutOfMovesController::SetMovesText() {
    if (Engine::UI::TextLabel* label = movesText.Get()) {
        label->SetText("Add " + std::to_string(movesToAdd) + " moves for " + std::to_string(movesCost) + " coins");
    }
}

} // namespace Corvella::Tillora
