#pragma once

// The store's free card: coins for watching a rewarded video ("StoreItem"). Without a video to show, the card
// removes itself; it also removes itself whenever it is disabled, so the owning popup builds it anew each
// time. Main thread only.

#include "ui/items/bundles/UIBundleItem.h"

#include "player/skus/SkuBundle.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class UIAdsBundleItem : public UIBundleItem {
public:
    static constexpr const char* Placement = "StoreItem";
    static constexpr const char* Sender = "ads_store_item";
    static constexpr std::int32_t DefaultReward = 20;

    UIAdsBundleItem() { isAdsType = true; }
    UIAdsBundleItem(const UIAdsBundleItem&) = default;

    // Does not run the base setup: the amount comes from the configuration ("reward_for_ads_store_item").
    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;
    void BuyItemByAds();

    const SkuBundle& Reward() const noexcept { return _reward; }

    // Run once the watched video has paid the coins, with the coins and the card's funnel: the owning popup's
    // presentation of them (the store shows the reward popup). None: the coins come without one.
    std::function<void(const SkuBundle& reward, std::shared_ptr<const Funnel> funnel)> Rewarded;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<const Funnel> _funnel;
    SkuBundle _reward;
};

} // namespace Corvella::Tillora
