/*
 * Opens the VIP offer popup with the trial state as its in-data, then reads the popup's out-data
 * on closing to chain the saga's step and the reward popup.
 */
#include "store/actions/VipOfferPopupAction.h"

#include "store/actions/SkuBundleRewardAction.h"

namespace Corvella::Tillora {

VipOfferPopupAction::VipOfferPopupAction(std::shared_ptr<Placement> placement, bool trialEnded, FunnelPtr funnel,
                                         std::shared_ptr<const IVipSubscriptionFollowUp> followUp)
    : PopupAction(Popups::PopupID::vip_subscription_offer_popup,
                  std::make_shared<SubscriptionOfferPopupInData>(trialEnded), std::move(placement), std::move(funnel),
                  false),
      trialEnded_(trialEnded), followUp_(std::move(followUp)) {}

void VipOfferPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // Null out-data and out-data of another type both give null here and queue nothing;
    // `cancelled` is not consulted beyond the base call.
    const auto* out = dynamic_cast<const SubscriptionOfferPopupOutData*>(outData.get());
    if (out == nullptr || !out->SubscriptionStarted) {
        return;
    }
    // Each is put at the head of the queue: the saga's step first, so that the reward ends up before it.
    const auto followUp = followUp_ ? followUp_ : defaultFollowUp_;
    // The shared default is read at closing, so one set after this action was made still applies.
    // A null step is skipped without affecting the reward.
    if (UiActionPtr step = followUp ? followUp->MakeAfterSubscriptionAction(GetPlacement(), Funnel()) : nullptr) {
        ScheduleNextAction(std::move(step));
    }
    if (!out->Reward.IsEmpty()) {
        ScheduleNextAction(std::make_shared<Presentation::SkuBundleRewardAction>(
            out->Reward, GetPlacement(), Funnel(), std::string(), std::string(), true, 0.0F, 0.0F));
    }
}

} // namespace Corvella::Tillora
