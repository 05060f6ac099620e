/*
 * Turns placement events and consumed items into queued store offer popups. The listeners capture
 * one shared StoreOfferListeners, through which they ask the feature for an offer by trigger name
 * and wrap it in a StoreOfferAction. TryActivateOffer is called only when that action is invoked,
 * so an offer found here can still be dropped before it starts. Item consumption outside
 * GameMode::Vistara queues nothing itself: it leaves its offer in the shared state for a later
 * placement to queue or discard.
 */
#include "store/actions/StoreOfferAction.h"

#include "store/offers/StoreOfferFeature.h"

#include "player/state/PlayerInventory.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora {

bool StoreOfferAction::SessionStartedFromLevel = false;

namespace {

// What the listeners of one registration share.
struct StoreOfferListeners {
    // Held weakly, so the listeners do not keep the feature alive; once it is gone, Ask answers
    // null.
    std::weak_ptr<StoreOfferFeature> feature;
    // Not owned: the collection must outlive its use here, since a consumed item invokes an action
    // on it.
    PlacementCollection* placements = nullptr;
    std::weak_ptr<StoreOffer> loginOffer;
    std::weak_ptr<StoreOffer> cachedOfferForEndLevel;
    EventSubscription consumed;

    // Folds a missing feature and a trigger without an offer into one null, which Queue ignores,
    // so callers can pass the answer straight on.
    std::shared_ptr<StoreOffer> Ask(const char* trigger, const FunnelPtr& funnel) const {
        const auto held = feature.lock();
        std::shared_ptr<StoreOffer> offer;
        if (held && held->TryGetOfferByTrigger(trigger, funnel, offer)) {
            return offer;
        }
        return nullptr;
    }
    UiActionPtr Action(std::shared_ptr<StoreOffer> offer, std::shared_ptr<Placement> placement,
                       FunnelPtr funnel) const {
        return std::make_shared<StoreOfferAction>(feature.lock(), std::move(offer), std::move(placement),
                                                  std::move(funnel), true);
    }
    void Queue(IUiActionQueue& queue, std::shared_ptr<StoreOffer> offer, PlacementArgs& args,
               std::int32_t priority = 0) const {
        if (offer) {
            queue.Add(Action(std::move(offer), args.GetPlacement(), args.Funnel()), priority);
        }
    }
};

void OnStoreOfferItemConsumed(StoreOfferListeners& state, const SkuItemConsumedEventArgs& args) {
    const Popups::PopupServices& services = Popups::PopupEnvironment::Current();
    if (!services.gameManager || state.placements == nullptr) {
        return;
    }
    const FunnelPtr funnel = args.Funnel();
    if (services.CurrentGameMode() == GameMode::Vistara) {
        if (auto offer = state.Ask("LESS_X_SKU_Y", funnel)) {
            // The consumption event brings no queue and no placement, so the action goes through
            // the collection with a null placement.
            state.placements->Invoke(state.Action(std::move(offer), nullptr, funnel), 0);
        }
        return;
    }
    // Tested before asking, so the first offer found wins while it lives. Once that offer is
    // destroyed the weak pointer locks to null, and the next consumed item asks again.
    if (state.cachedOfferForEndLevel.lock()) {
        return;
    }
    if (auto offer = state.Ask("LESS_X_SKU_Y", funnel)) {
        state.cachedOfferForEndLevel = offer;
        Engine::Debug::Log("[StoreOffer] The offer " + std::to_string(offer->Id()) +
                           " waits for the end of the level or the return to the lobby");
    }
}

} // namespace

// The base takes a copy of the funnel so that the original can still be moved into the in-data.
// The base is also built before inData_ exists, hence the null passed to it and the later
// SetPopupInData.
StoreOfferAction::StoreOfferAction(std::shared_ptr<StoreOfferFeature> feature, std::shared_ptr<StoreOffer> offer,
                                   std::shared_ptr<Placement> placement, FunnelPtr funnel, bool shouldActivate)
    : PopupAction(Popups::PopupID::store_offer_popup, nullptr, std::move(placement), funnel, false),
      feature_(std::move(feature)), inData_(std::make_shared<StoreOfferPopupInData>(std::move(offer), shouldActivate)) {
    inData_->Funnel = std::move(funnel);
    SetPopupInData(inData_);
}

Task<> StoreOfferAction::InvokeAsync(CancellationToken cancellationToken) {
    if (!inData_ || !inData_->Offer) {
        return Task<>::CompletedTask();
    }
    // The start is decided when the action runs, not when it was queued: if the feature is gone or
    // refuses, the task completes without a popup.
    if (inData_->ShouldActivate) {
        const auto feature = feature_.lock();
        if (!feature || !feature->TryActivateOffer(inData_->Offer, Funnel())) {
            return Task<>::CompletedTask();
        }
    }
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

void StoreOfferAction::RegisterPlacements(PlacementCollection& placements, std::shared_ptr<StoreOfferFeature> feature,
                                          std::shared_ptr<PlayerInventory> inventory) {
    auto state = std::make_shared<StoreOfferListeners>();
    state->feature = feature;
    state->placements = &placements;
    if (inventory && feature) {
        // The state owns this subscription, so the handler holds the state weakly; a strong
        // capture could keep the two alive in a cycle. The placement listeners are what keep the
        // state alive.
        std::weak_ptr<StoreOfferListeners> weak = state;
        state->consumed =
            inventory->ItemConsumed().Subscribe([weak](PlayerInventory&, const SkuItemConsumedEventArgs& args) {
                if (const auto held = weak.lock()) {
                    OnStoreOfferItemConsumed(*held, args);
                }
            });
    }
    placements["AppLoaded"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        if (auto offer = state->Ask("LOGIN", args.Funnel())) {
            // Remembered before the move below empties `offer`.
            state->loginOffer = offer;
            state->Queue(queue, std::move(offer), args);
        }
    });
    placements["StoreClosed"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        // Outcomes 0 (closed) and 2 (not purchased) both ask for an offer; only 1 skips it.
        if (args.IntParam() != 1) {
            state->Queue(queue, state->Ask("CLOSE_PP", args.Funnel()), args);
        }
    });
    placements["BackToLobby"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        auto offer = state->Ask("BACK_TO_LOBBY", args.Funnel());
        if (!offer) {
            offer = state->cachedOfferForEndLevel.lock();
        }
        // The kept offer is dropped even when BACK_TO_LOBBY supplied its own, so it cannot surface
        // at a later placement.
        if (offer) {
            state->Queue(queue, std::move(offer), args);
            state->cachedOfferForEndLevel.reset();
        }
    });
    placements["LevelStarted"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        if (state->cachedOfferForEndLevel.lock()) {
            Engine::Debug::Log("[StoreOffer] The prepared in-game offers are cancelled");
            state->cachedOfferForEndLevel.reset();
        }
        // AppLoaded has already queued this offer once; it is queued again here, and clearing the
        // flag and the offer together stops a further repeat at the next level.
        if (SessionStartedFromLevel) {
            if (auto login = state->loginOffer.lock()) {
                state->Queue(queue, std::move(login), args);
                SessionStartedFromLevel = false;
                state->loginOffer.reset();
            }
        }
    });
    placements["LevelCompleted"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        if (auto cached = state->cachedOfferForEndLevel.lock()) {
            Engine::Debug::Log("[StoreOffer] The offer kept from the level is added");
            state->Queue(queue, std::move(cached), args, EndOfLevelPriority);
            state->cachedOfferForEndLevel.reset();
            // Returning here leaves both level triggers unasked, so one completion queues at most
            // one offer.
            return;
        }
        auto offer = state->Ask("AFTER_LEVEL_X", args.Funnel());
        if (!offer) {
            offer = state->Ask("EVERY_X_LEVELS", args.Funnel());
        }
        state->Queue(queue, std::move(offer), args, EndOfLevelPriority);
    });
    placements["InterstitialAdsClosed"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        state->Queue(queue, state->Ask("AFTER_X_INTERSTITIAL_ADS_CLOSED", args.Funnel()), args);
    });
    placements["Purchase"]->AddListener([state](IUiActionQueue& queue, PlacementArgs& args) {
        if (state->cachedOfferForEndLevel.lock()) {
            Engine::Debug::Log("[StoreOffer] The kept offer is cancelled after an in-level purchase");
            state->cachedOfferForEndLevel.reset();
        }
        // The feature is asked in every mode; in Word the offer found is discarded before it is
        // queued, so this listener never starts it.
        auto offer = state->Ask("AFTER_PURCHASE", args.Funnel());
        if (offer && Popups::PopupEnvironment::Current().CurrentGameMode() == GameMode::Word) {
            Engine::Debug::Log("[StoreOffer] The offer " + std::to_string(offer->Id()) +
                               " is cancelled: No StorePO is allowed while in-level purchase was performed.");
            return;
        }
        state->Queue(queue, std::move(offer), args);
    });
}

} // namespace Corvella::Tillora
