/*
 * Decides when the multiple promotion's popup opens and queues one action per opening. The
 * placement listeners and the two factory methods check the feature's state and build an action,
 * which remembers how many openings the feature had counted by then. InvokeAsync compares that
 * number again when the queue reaches the action, so of several openings queued together only the
 * first is shown. The feature is shared state: it holds the opening count, and the source and
 * trigger that the promotion's analytics later report.
 */
#include "promotions/MultiplePromotionAction.h"

#include "player/state/Player2.h"
#include "store/actions/PurchasingUnavailableAction.h"
#include "store/engine/PurchasingExtensions.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

namespace {

// Lets the constructor check the feature inside its base-class initializer, where it is first
// dereferenced. Without it a null feature would be used before the constructor's body could refuse
// it.
std::shared_ptr<MultiplePromotionFeature> RequiredFeature(std::shared_ptr<MultiplePromotionFeature> feature) {
    if (!feature) {
        throw ArgumentNullException("feature");
    }
    return feature;
}

// The one test of purchasing used by the trigger, the button and InvokeAsync; it also looks at the
// current popup environment's network, so the answer can change between queueing and showing.
bool PurchasingAvailable(const IPurchasingApi* purchasing) {
    return PurchasingExtensions::IsInitializedAndAvailable(purchasing,
                                                           Popups::PopupEnvironment::Current().network.get());
}

// Every offer of the promotion is claimed (claimed offers counted against the configured ones).
bool AllOffersClaimed(const MultiplePromotionFeature& feature, const MultiplePromotionData& promotion) {
    // A promotion without a list of offers counts as fully claimed, which keeps the automatic
    // openings away from it. An empty list ends the same way, since 0 >= 0.
    if (!promotion.Offers) {
        return true;
    }
    std::size_t claimed = 0;
    for (const auto& offer : *promotion.Offers) {
        claimed += feature.IsOfferClaimed(&offer) ? 1 : 0;
    }
    // With three offers and two claimed, 2 >= 3 is false and the promotion may still open.
    return claimed >= promotion.Offers->size();
}

// The cast gives null for a missing player and for one that is not a Player2, and both count as
// not being in the first run.
bool IsFirstRun(const std::shared_ptr<IPlayer>& player) {
    const auto* record = dynamic_cast<const Player2*>(player.get());
    return record != nullptr && record->IsFirstRun();
}

} // namespace

// The order matters: the base is built first and takes copies of the feature and the funnel, and
// only then are the originals moved into the members. openingsAtCreation_ reads feature_, which is
// already set because it is declared before it.
MultiplePromotionAction::MultiplePromotionAction(std::shared_ptr<MultiplePromotionFeature> feature,
                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(MultiplePromotionPopupUtils::GetPopupID(RequiredFeature(feature)->GetSelectedPromotionData()),
                  std::move(placement), funnel, false),
      feature_(std::move(feature)), inData_(std::make_shared<MultiplePromotionInData>(std::move(funnel))),
      openingsAtCreation_(feature_->Openings()) {
    SetPopupInData(inData_);
}

std::shared_ptr<MultiplePromotionAction>
MultiplePromotionAction::Create(std::shared_ptr<MultiplePromotionFeature> feature, std::shared_ptr<Placement> placement,
                                FunnelPtr funnel) {
    // Neither purchasing nor claimed offers are checked here; purchasing is left to InvokeAsync,
    // so an action returned from here may still skip its popup.
    if (!feature || !feature->IsFeatureAndDateEnabled() || feature->GetSelectedPromotionData() == nullptr) {
        return nullptr;
    }
    return std::make_shared<MultiplePromotionAction>(std::move(feature), std::move(placement), std::move(funnel));
}

bool MultiplePromotionAction::TryCreateTriggeredPromotion(std::shared_ptr<MultiplePromotionFeature> feature,
                                                          std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                          std::shared_ptr<MultiplePromotionAction>& action) {
    // Cleared first, so a false answer never leaves the caller with an action from an earlier
    // call.
    action.reset();
    // Must stay ahead of TryGetMultiplePromotion, which counts the level: a level finished while
    // purchasing is unavailable is not counted.
    if (!feature || !PurchasingAvailable(feature->Purchasing().get())) {
        return false;
    }
    const MultiplePromotionData* promotion = nullptr;
    if (!feature->TryGetMultiplePromotion(MultiplePromotionTrigger::LevelCompleted, promotion) ||
        promotion == nullptr || !promotion->Offers || AllOffersClaimed(*feature, *promotion)) {
        return false;
    }
    action = std::make_shared<MultiplePromotionAction>(std::move(feature), std::move(placement), std::move(funnel));
    return true;
}

void MultiplePromotionAction::RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                                 std::shared_ptr<MultiplePromotionFeature> feature,
                                                 std::shared_ptr<IPurchasingApi> purchasingApi) {
    if (!feature) {
        return;
    }
    // The listeners hold weak pointers, so registering them does not keep the feature, the player
    // or the purchasing service alive. Each call locks what it needs, and a queued action then
    // owns the feature itself.
    std::weak_ptr<MultiplePromotionFeature> weakFeature = feature;
    std::weak_ptr<IPlayer> weakPlayer = player;
    std::weak_ptr<IPurchasingApi> weakPurchasing = purchasingApi;

    placements[AppLoadedPlacement]->AddListener([weakFeature, weakPlayer](IUiActionQueue& queue, PlacementArgs& args) {
        const auto feature = weakFeature.lock();
        const MultiplePromotionData* promotion = feature ? feature->GetSelectedPromotionData() : nullptr;
        // The null test comes first because a non-null promotion also proves that the feature was
        // locked; the later conditions dereference both.
        if (promotion == nullptr || IsFirstRun(weakPlayer.lock()) || !feature->IsFeatureAndDateEnabled() ||
            !promotion->IsAutoJumps || AllOffersClaimed(*feature, *promotion)) {
            return;
        }
        auto action = std::make_shared<MultiplePromotionAction>(feature, args.GetPlacement(), args.Funnel());
        action->EventData()->Trigger = "auto_opened_upload";
        action->EventData()->TriggerPlace = "auto_opened_upload";
        // Kept on the feature as well as in the action's event data, because
        // MultiplePromotionAnalytics reads source and trigger from the feature when it sends an
        // event.
        feature->SetSource("lobby");
        feature->SetTrigger("auto_opened_upload");
        queue.Add(std::move(action), 0);
    });

    placements[BackToLobbyPlacement]->AddListener(
        [weakFeature, weakPlayer](IUiActionQueue& queue, PlacementArgs& args) {
            // Tested before all other conditions, so the flag is used up by the very next return
            // to the lobby even if that return would have opened nothing. Moved further down, it
            // could survive an early exit and suppress a later opening.
            if (MultiplePromotionScheduledAfterLevelCompleted) {
                MultiplePromotionScheduledAfterLevelCompleted = false;
                return;
            }
            const auto feature = weakFeature.lock();
            const MultiplePromotionData* promotion = feature ? feature->GetSelectedPromotionData() : nullptr;
            const auto player = weakPlayer.lock();
            // Unlike the listener for the loaded game, this one needs a live player, and one at
            // level 2 or higher.
            if (promotion == nullptr || args.IntParam() == SeasonalRoomMode || !player || player->Level() <= 1 ||
                !feature->IsFeatureAndDateEnabled() || !promotion->IsAutoBtlJump ||
                AllOffersClaimed(*feature, *promotion)) {
                return;
            }
            auto action = std::make_shared<MultiplePromotionAction>(feature, args.GetPlacement(), args.Funnel());
            action->EventData()->Message = "lobby";
            action->EventData()->TriggerPlace = "auto_opened_btl";
            feature->SetSource("lobby");
            feature->SetTrigger("auto_opened_btl");
            queue.Add(std::move(action), BackToLobbyPriority);
        });

    placements[ButtonPlacement]->AddListener([weakFeature, weakPurchasing](IUiActionQueue& queue, PlacementArgs& args) {
        // The locked pointer is a temporary that lives until the whole condition is evaluated, so
        // the raw pointer stays valid during the call.
        if (!PurchasingAvailable(weakPurchasing.lock().get())) {
            queue.Add(std::make_shared<PurchasingUnavailableAction>(args.GetPlacement(), args.Funnel()), 0);
            return;
        }
        const auto feature = weakFeature.lock();
        // A selected promotion is enough for the button: dates and claimed offers, which hold back
        // the automatic openings, are not asked here.
        if (feature && feature->GetSelectedPromotionData() != nullptr) {
            queue.Add(std::make_shared<MultiplePromotionAction>(feature, args.GetPlacement(), args.Funnel()),
                      ButtonPriority);
        }
    });
}

Task<> MultiplePromotionAction::InvokeAsync(CancellationToken cancellationToken) {
    // Checked again at this point because purchasing may have gone away while the action waited in
    // the queue. A skip returns a completed task, not an error.
    if (!PurchasingAvailable(feature_->Purchasing().get())) {
        Engine::Debug::Log("[" + Tag() + "] Promotion is skipped because purchasing is not initialized");
        return Task<>::CompletedTask();
    }
    // Two actions made while the count was 4 both remember 4. The first one shown raises it to 5,
    // so the second finds 5 instead of 4 and skips.
    if (feature_->Openings() != openingsAtCreation_) {
        // Closed by the player since this opening was queued: it is not brought back at once.
        Engine::Debug::Log("[" + Tag() + "] Promotion is skipped because it was shown after this opening was queued");
        return Task<>::CompletedTask();
    }
    // Has to come before the popup is started, so that other queued openings see the new count. It
    // also means that this same action cannot show its popup a second time.
    feature_->CountOpening();
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
