/*
 * Turns game events and button presses into queued popup openings and decides what follows when
 * such a popup closes. The registered listeners hold the feature weakly, pick a campaign and queue
 * an action, which then owns both strongly. Openings queued by a trigger have purchasing checked
 * only when the action runs, and nothing here takes back the trigger's count if the popup is then
 * skipped. Completed levels go through TryCreateLevelCompletedPromotion, which returns the action
 * to its caller instead of queueing it.
 */
#include "promotions/threeparted/ThreePartedPromotionAction.h"

#include "promotions/threeparted/ThreePartedTriggerListeners.h"

#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/PurchasingExtensions.h"
#include "store/views/StoreLocalization.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

namespace {

using Trigger = ThreePartedPromotionTrigger;

// Passes the pointer through or throws, so the constructor can check its arguments inside the
// initializer list, before anything is built from them.
template <typename T> std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
    if (!value) {
        throw ArgumentNullException(name);
    }
    return value;
}

// The network is read from the current popup environment at each call, so the answer can change
// between queueing an action and running it.
bool PurchasingAvailable(const IPurchasingApi* purchasing) {
    return PurchasingExtensions::IsInitializedAndAvailable(purchasing,
                                                           Popups::PopupEnvironment::Current().network.get());
}

// The campaign the trigger listeners count for: the active one, while the feature is initialized and enabled.
std::shared_ptr<ThreePartedPromotionCampaign>
ActiveCampaign(const std::shared_ptr<ThreePartedPromotionFeature>& feature) {
    // A non-null result proves that the feature is non-null too, which the callers rely on when
    // they dereference it afterwards.
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return nullptr;
    }
    return feature->ActiveCampaign();
}

} // namespace

// The base is initialized first, so it gets a copy of campaign; moving it there would leave
// campaign_ null. For the same reason funnel is moved only into inData_, its last use. inData_
// reads campaign_ and taskLocationId_ and must stay declared after them in the class. With both
// pointers missing, the exception names "campaign".
ThreePartedPromotionAction::ThreePartedPromotionAction(std::shared_ptr<ThreePartedPromotionFeature> feature,
                                                       std::shared_ptr<ThreePartedPromotionCampaign> campaign,
                                                       std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                       std::optional<std::string> taskLocationId)
    : PopupAction(PopupOf(Required(campaign, "campaign")->Type()), std::move(placement), funnel, true),
      feature_(Required(std::move(feature), "feature")), campaign_(std::move(campaign)),
      taskLocationId_(std::move(taskLocationId)),
      inData_(std::make_shared<ThreePartedPromotionInData>(std::move(funnel), campaign_, taskLocationId_)) {
    SetPopupInData(inData_);
}

// OnePlusOne and OnePlusTwo fall to the default branch, as would a type added later, so a variant
// with its own popup needs a case here.
Popups::PopupID ThreePartedPromotionAction::PopupOf(ThreePartedPromotionType type) noexcept {
    switch (type) {
    case ThreePartedPromotionType::Default:
        return Popups::PopupID::three_po;
    case ThreePartedPromotionType::TeamGift:
        return Popups::PopupID::three_po_team_gift_popup;
    default:
        return Popups::PopupID::x_three_po;
    }
}

std::shared_ptr<ThreePartedPromotionAction>
ThreePartedPromotionAction::Create(std::shared_ptr<ThreePartedPromotionFeature> feature,
                                   std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    // Needs only an active campaign: unlike the trigger listeners, it neither asks
    // IsInitializedAndEnabled nor counts a trigger.
    if (!feature || !feature->ActiveCampaign()) {
        return nullptr;
    }
    auto campaign = feature->ActiveCampaign();
    return std::make_shared<ThreePartedPromotionAction>(std::move(feature), std::move(campaign), std::move(placement),
                                                        std::move(funnel));
}

void ThreePartedPromotionAction::RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                                    std::shared_ptr<ThreePartedPromotionFeature> feature,
                                                    std::shared_ptr<IPurchasingApi> purchasingApi,
                                                    ThreePartedPromotionActionServices services) {
    static_cast<void>(player);
    if (!feature) {
        return;
    }
    // The listeners stay in the placements, so they capture weak pointers; strong ones would keep
    // the feature and the purchasing API alive as long as the listeners.
    std::weak_ptr<ThreePartedPromotionFeature> weakFeature = feature;
    std::weak_ptr<IPurchasingApi> weakPurchasing = purchasingApi;

    placements[ThreePartedPromotionPlacements::Explicit]->AddListener(
        [weakFeature, weakPurchasing](IUiActionQueue& queue, PlacementArgs& args) {
            // Comes before the campaign checks, so a press without purchasing gets the message
            // even when its campaign is missing. The locked pointer is a temporary that lives
            // until the condition is evaluated.
            if (!PurchasingAvailable(weakPurchasing.lock().get())) {
                queue.Add(std::make_shared<PurchasingUnavailableAction>(args.GetPlacement(), args.Funnel()), 0);
                return;
            }
            const auto feature = weakFeature.lock();
            // The campaign is the one the button passed, which need not be the active one.
            auto campaign = args.ObjectParamAs<ThreePartedPromotionCampaign>();
            if (!feature || !feature->IsInitializedAndEnabled() || !campaign) {
                return;
            }
            queue.Add(std::make_shared<ThreePartedPromotionAction>(feature, std::move(campaign), args.GetPlacement(),
                                                                   args.Funnel()),
                      ExplicitPriority);
        });

    for (ThreePartedTriggerListener& row : ThreePartedTriggerListeners(services.CurrentGameMode)) {
        // A completed level is counted by the end of the level (ThreePartedLevelCompletedPromotions), whose flow
        // clears the queue an opening from this listener would wait in.
        if (row.trigger == Trigger::LevelCompleted) {
            continue;
        }
        // The row is captured by value because the listener runs long after the loop and its list
        // are done.
        placements[row.placement]->AddListener([weakFeature, row](IUiActionQueue& queue, PlacementArgs& args) {
            const auto feature = weakFeature.lock();
            const auto campaign = ActiveCampaign(feature);
            std::optional<std::string> text;
            // The order matters: without an active campaign CountTrigger is not called, so the
            // event leaves no count. text is handed over by reference and goes on to the popup as
            // its task or location text.
            if (!campaign || !CountTrigger(row, args, feature->IsInitializedAndEnabled(), *campaign, text)) {
                return;
            }
            // A team gift whose offers are all claimed uses the show up without opening.
            if (row.trigger == Trigger::LevelBackToLobby && campaign->Type() == ThreePartedPromotionType::TeamGift &&
                campaign->IsAllOffersClaimed()) {
                return;
            }
            queue.Add(std::make_shared<ThreePartedPromotionAction>(feature, campaign, args.GetPlacement(),
                                                                   args.Funnel(), std::move(text)),
                      0);
        });
    }
}

Task<> ThreePartedPromotionAction::InvokeAsync(CancellationToken cancellationToken) {
    // On a skip the base is not entered.
    if (!PurchasingAvailable(feature_->Purchasing().get())) {
        Engine::Debug::Log("[" + Tag() + "]  campaign is skipped because purchasing is not initialized");
        return Task<>::CompletedTask();
    }
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

void ThreePartedPromotionAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    // outData is passed on without a move because it is still inspected below.
    PopupAction::OnPopupClosed(cancelled, outData);
    // The cast gives null for missing data or another type, and the closing then counts as one
    // without a claim.
    const auto* out = dynamic_cast<const ThreePartedPromotionOutData*>(outData.get());
    if (out != nullptr && out->Purchased && out->Reward && campaign_) {
        auto reward = std::make_shared<Presentation::SkuBundleRewardAction>(*out->Reward, GetPlacement(), Funnel(),
                                                                            StoreLocalization::StorePurchaseText(),
                                                                            std::string(), true, 0.0f, 0.0f);
        // The reopened popup is a new action with the same campaign and text, so each further
        // claim repeats the cycle until a closing without one. A type not listed gets its reward
        // but no reopening.
        switch (campaign_->Type()) {
        case ThreePartedPromotionType::Default:
        case ThreePartedPromotionType::OnePlusOne:
        case ThreePartedPromotionType::OnePlusTwo:
        case ThreePartedPromotionType::TeamGift:
            ScheduleNextActions(std::move(reward), std::make_shared<ThreePartedPromotionAction>(
                                                       feature_, campaign_, GetPlacement(), Funnel(), taskLocationId_));
            break;
        default:
            ScheduleNextAction(std::move(reward));
            break;
        }
    }
    std::shared_ptr<PlacementArgs> args;
    if (Funnel()) {
        args = std::make_shared<PlacementArgs>(GetPlacement(), Funnel());
    } else {
        args = std::make_shared<PlacementArgs>(GetPlacement());
    }
    // Runs with or without a claim, and after the follow-ups are scheduled, so listeners of this
    // placement find them already in place.
    InvokePlacement(ThreePartedPromotionPlacements::Closed, std::move(args));
}

UiActionPtr
ThreePartedLevelCompletedPromotions::TryCreateLevelCompletedPromotion(std::shared_ptr<Placement> placement,
                                                                      std::shared_ptr<const Funnel> funnel) {
    const auto feature = feature_.lock();
    auto campaign = ActiveCampaign(feature);
    // TryUpdateTrigger changes the campaign's trigger state, so this method must be called once
    // per completed level, not as a query. Null means that nothing is to be opened.
    if (!campaign || !campaign->TryUpdateTrigger(Trigger::LevelCompleted)) {
        return nullptr;
    }
    return std::make_shared<ThreePartedPromotionAction>(feature, std::move(campaign), std::move(placement),
                                                        std::move(funnel));
}

} // namespace Corvella::Tillora
