/*
 * Shows the coins a level added to the piggy once the player is back in the lobby. The
 * "BackToLobby" listener decides whether a count is due, locks the button and queues the step,
 * which looks at button and lobby afresh at its turn. The pending flag and the button are static,
 * so they are set without an action at hand.
 */
#include "store/actions/PiggyBank2Action.h"

#include "store/actions/PiggyBank2PopupAction.h"
#include "store/features/TilloraPiggyBankFeature.h"

#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

namespace {

bool PiggyLobbyShown() {
    return Popups::PopupEnvironment::Current().CurrentGameMode() == GameMode::Vistara;
}

// Holds the button for as long as its count runs, and no longer than the lobby shows: the player may start a level
// during the count, and the queue this step holds must be free for that level's own placements by its end.
Task<> CountOnLobbyButton(std::shared_ptr<IPiggyBankButton> button, CancellationToken token) {
    Task<> shown = button->ShowAddCoinsToPiggy(token);
    // Polled rather than awaited outright: a plain await would hold the queue until the effect
    // ends, even with the lobby gone.
    while (!shown.IsCompleted()) {
        if (!PiggyLobbyShown()) {
            co_return;
        }
        co_await Task<>::Delay(PiggyBank2Action::LobbyLook, token);
    }
    co_await shown;
}

} // namespace

void PiggyBank2Action::RegisterPlacements(PlacementCollection& placements) {
    for (const char* placement : Placements) {
        placements[placement]->AddListener([](IUiActionQueue&, PlacementArgs&) {});
    }
}

void PiggyBank2Action::RegisterPlacements(PlacementCollection& placements,
                                          std::shared_ptr<TilloraPiggyBankFeature> feature) {
    if (!feature) {
        return;
    }
    const std::weak_ptr<TilloraPiggyBankFeature> weak = feature;
    placements["BackToLobby"]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        std::shared_ptr<PiggyBank> piggy;
        if (!held || !held->TryGetPiggy(piggy)) {
            return;
        }
        // Last seen 40 and coins 55 make this true; at 55 and 55 only the pending flag still
        // queues the count.
        const bool unseen = piggy->LastSeenCoins() < piggy->Coins();
        if (!unseen && !pending_) {
            return;
        }
        pending_ = false;
        // Locked before queueing, because the count starts only at the action's turn and the
        // button must keep the old coins until then.
        if (const auto button = LobbyButton()) {
            button->LockStateBeforeAddCoinsSequence();
        }
        queue.Add(std::make_shared<PiggyBank2Action>(args.GetPlacement(), args.Funnel()), Priority);
        // With the flag alone (`unseen` false) the count is queued without the popup, even for a
        // full piggy.
        if (piggy->IsFull() && unseen && held->OpenPopupAfterFilledEnabled()) {
            auto popup = std::make_shared<PiggyBank2PopupAction>(piggy, args.GetPlacement(), args.Funnel());
            popup->WaitForQuietLobby(PiggyBank2PopupAction::Queued::Full, Priority);
            queue.Add(std::move(popup), Priority);
        }
    });
}

Task<> PiggyBank2Action::InvokeAsync(CancellationToken cancellationToken) {
    const auto button = LobbyButton();
    if (!button || !PiggyLobbyShown()) {
        return Task<>::CompletedTask();
    }
    return CountOnLobbyButton(button, std::move(cancellationToken));
}

} // namespace Corvella::Tillora
