#pragma once

// The placement action of the VIP subscription offer ("vip_subscription_offer_popup", 197), which never needs a
// connection to show: its in-data says whether the saga's trial has ended (the popup's header). When the popup
// closes because a subscription started, what follows is queued at the head of the queue, so it runs before the
// rest: the reward popup of the sign-up bundle (auto-collected, when the bundle is not empty), then the saga's
// step after a subscription (the follow-up the action was made with, else the one the saga set for every offer, so
// that an offer opened from the store continues into the saga as one opened from the saga's popups; none without
// either). Any other closing queues nothing. Main thread only.

#include "placements/IUiActionQueue.h"
#include "player/skus/SkuBundle.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class SubscriptionOfferPopupInData final : public Popups::PopupData {
public:
    SubscriptionOfferPopupInData() = default;
    explicit SubscriptionOfferPopupInData(bool isTrialCompletedState) : IsTrialCompletedState(isTrialCompletedState) {}
    bool IsTrialCompletedState = false;
};

class SubscriptionOfferPopupOutData final : public Popups::IPopupData {
public:
    SubscriptionOfferPopupOutData(bool subscriptionStarted, SkuBundle reward)
        : SubscriptionStarted(subscriptionStarted), Reward(std::move(reward)) {}
    bool SubscriptionStarted;
    // The bundle the subscription granted.
    SkuBundle Reward;
};

// The saga's step after a subscription started (its level popup, or its lobby button's unlock); the saga fills it.
class IVipSubscriptionFollowUp {
public:
    virtual ~IVipSubscriptionFollowUp() = default;
    // Null: nothing follows.
    virtual UiActionPtr MakeAfterSubscriptionAction(std::shared_ptr<Placement> placement,
                                                    std::shared_ptr<const Corvella::Funnel> funnel) const = 0;
};

class VipOfferPopupAction final : public Popups::PopupAction {
public:
    VipOfferPopupAction(std::shared_ptr<Placement> placement, bool trialEnded, FunnelPtr funnel,
                        std::shared_ptr<const IVipSubscriptionFollowUp> followUp = nullptr);

    bool TrialEnded() const noexcept { return trialEnded_; }

    // The saga's step for the offers made without a follow-up of their own (null: none).
    static void SetSubscriptionFollowUp(std::shared_ptr<const IVipSubscriptionFollowUp> followUp) {
        defaultFollowUp_ = std::move(followUp);
    }

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    bool trialEnded_;
    std::shared_ptr<const IVipSubscriptionFollowUp> followUp_;
    static inline std::shared_ptr<const IVipSubscriptionFollowUp> defaultFollowUp_;
};

} // namespace Corvella::Tillora
