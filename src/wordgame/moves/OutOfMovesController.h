#pragma once

// The out-of-moves offer's three outcomes, performed for its popup: 5 moves and a woodpecker for coins, 3
// moves for a rewarded video, or giving up, which fails the running level. The moves themselves reach the
// level through the inventory (MovesController follows its changes).
//
// The coin price is the SKU cost of 5 `Moves` at a tier chosen by the purchases already made in this level
// (the level screen's out-of-moves counter: the first tier, then the second, then the third for every later
// one); 0 without a level screen, and a price of 0 buys nothing.
//
// A component held by the application root. Main thread only; the popup manager is the installed one
// (PopupEnvironment).

#include "ui/popups/ScreenSource.h"
#include "wordgame/moves/MovesSeams.h"
#include "wordgame/screen/ObjectPool.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"
#include "ui/audio/IGameManager.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

struct OutOfMovesServices {
    // The inventory (none: nothing can be bought or awarded).
    std::shared_ptr<Player2> player;
    std::shared_ptr<const SkuCostProvider> costs;
    std::shared_ptr<IWordGameScreenProvider> screens;
    // The game manager's presence decides whether a purchase goes on to its booster (none: it stops after
    // the moves).
    std::shared_ptr<Audio::IGameManager> gameManager;
    std::shared_ptr<IWoodpeckerBooster> boosters;
};

class OutOfMovesController : public Engine::Behaviour {
public:
    static constexpr std::int32_t MovesForCoins = 5;
    static constexpr std::int32_t MovesForVideo = 3;
    static constexpr std::int32_t PeckersPerPurchase = 1;
    static constexpr std::int32_t OutOfMovesPopupId = 37;
    static constexpr const char* PurchaseBonusType = "OutOfMovesPopup";
    static constexpr const char* VideoBonusType = "UsageInGame";
    static constexpr const char* Sender = "out_of_moves";
    static constexpr const char* BoosterSender = "OutOfMovesController";

    OutOfMovesController() = default;
    OutOfMovesController(const OutOfMovesController&) = delete;
    OutOfMovesController& operator=(const OutOfMovesController&) = delete;

    // Scene set-up: the label of SetMovesText and its two numbers; the pool is kept for the scene, unused.
    Engine::ObjectPtr<Engine::UI::TextLabel> movesText;
    std::int32_t movesCost = 0;
    std::int32_t movesToAdd = 0;
    std::unique_ptr<Lexiweave::ObjectPool> coinPool;

    void SetServices(OutOfMovesServices services) { services_ = std::move(services); }
    const OutOfMovesServices& Services() const noexcept { return services_; }

    // The coins of the next purchase in this level.
    std::int64_t MovesPrice() const;

    // The buy button: trades the price in coins for 5 moves; when that succeeds, hides the active popup
    // and, with a game manager, awards one woodpecker, plays it at once and counts the purchase for the
    // price tier. Not enough coins: nothing more happens (the popup stays).
    void BuyMoves();
    // The video's reward: 3 moves; hides the active popup when they were awarded.
    void RewardMovesByVideo();
    // ClosePopup(Game, fail).
    void ClosePopup(bool fail);
    // From the level screen (`Game`) with `fail`: hides the active popup and fails the running level. Any
    // other source does nothing.
    void ClosePopup(ScreenSource source, bool fail);
    // "Add {movesToAdd} moves for {movesCost} coins" into `movesText`.
    void SetMovesText();

private:
    static void HideActivePopup(bool cancelled);
    IWordGameScreen* Screen() const;

    OutOfMovesServices services_;
};

} // namespace Corvella::Tillora
