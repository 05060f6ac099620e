#pragma once

// The piggy bank's lobby step after a level: at "BackToLobby" the lobby's piggy button counts the coins the last
// level added (from the coins last seen to the coins now) and, when the piggy became full there and the record
// asks for it ("show_popup_when_filled"), the piggy's popup follows.
//
// The listener, with a current piggy: when the piggy's last seen coins are below its coins, or the pending flag is
// set (a level ended with the piggy full and already seen full), the lobby button locks its last seen look, this
// action is queued at priority -1 and, for a piggy that became full with the switch on, a PiggyBank2PopupAction
// after it at the same priority; the flag is cleared. Without a current piggy nothing changes, the flag included.
//
// The action runs the lobby button's count (ShowAddCoinsToPiggy) when the button exists and the lobby (Vistara)
// is shown; otherwise it ends at once. It ends too once the lobby has given way (a level the player started during
// the count, looked for every LobbyLook): the queue it holds is the one that level's own placements run in, and a
// placement still running there refuses a second run (the level's end, its reward on the way back). The button is
// the store popups' PiggyBankButtonController, known here (and to the end-of-level screens, which drive their own
// button the same way) through IPiggyBankButton. Main thread only.

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class TilloraPiggyBankFeature;

// A piggy button as the add-coins sequence drives it: the lobby's, or an end-of-level screen's own.
class IPiggyBankButton {
public:
    virtual ~IPiggyBankButton() = default;
    // Shows the coins last seen until the count runs.
    virtual void LockStateBeforeAddCoinsSequence() = 0;
    // Counts up to the coins now; ends when the effect is over.
    virtual Task<> ShowAddCoinsToPiggy(CancellationToken cancellationToken) = 0;
};

class PiggyBank2Action final : public PlacementAction {
public:
    static constexpr std::array Placements{"BackToLobby"};
    static constexpr std::int32_t Priority = -1;
    static constexpr std::chrono::milliseconds LobbyLook{100};

    PiggyBank2Action(std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)) {}

    // Nothing without a feature.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<TilloraPiggyBankFeature> feature);
    // Before the feature's screens are part of the game: the placement gets a listener that queues nothing.
    static void RegisterPlacements(PlacementCollection& placements);

    // ShowPiggyOverflowOnBackToLobby: set by the level-completed handling. Main thread; for the application run.
    static void SetPending(bool pending) noexcept { pending_ = pending; }
    static bool IsPending() noexcept { return pending_; }

    // The lobby's button; none when it is gone.
    static void SetLobbyButton(std::weak_ptr<IPiggyBankButton> button) { lobbyButton_ = std::move(button); }
    static std::shared_ptr<IPiggyBankButton> LobbyButton() { return lobbyButton_.lock(); }

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    static inline bool pending_ = false;
    static inline std::weak_ptr<IPiggyBankButton> lobbyButton_;
};

} // namespace Corvella::Tillora
