#pragma once

// One booster offer of the "boostersPurchasing" data set, built once when the feature loads: its window (st and
// et in Unix seconds; a value not above 0 gives the earliest time, so a campaign without an end never runs), its
// segments, the booster it sells (the first item's reward) and its three offers in configuration order. An item
// asks its feature for its payment option each time, so it follows the player's segments.

#include "features/config/schema/InLevelConfigs.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Segments {
class ISegmentQuery;
} // namespace Corvella::Segments

namespace Corvella::Tillora {

class BoostersPurchasingFeature;
class PaymentPageOption;

class BoostersPurchasingCampaignItem {
public:
    BoostersPurchasingCampaignItem(std::weak_ptr<const BoostersPurchasingFeature> feature,
                                   const BoostersPurchasingItemDto& record);

    const SkuItem& RewardSkuItem() const noexcept { return reward_; }
    // The coin price of a `Coins` item; 0 for the others.
    std::int32_t PriceCoins() const noexcept { return priceCoins_; }
    // The option group on the `BoosterPromotion` page of a `USD` item; 0 for the others.
    std::int32_t PaymentOptionGroup() const noexcept { return paymentOptionGroup_; }
    BoostersPurchasingType Type() const noexcept { return type_; }
    const std::string& IconLink() const noexcept { return iconLink_; }
    // The feature's option of the item's group for the player's segments now; null when there is none (or the
    // feature has gone).
    std::shared_ptr<PaymentPageOption> PpOption() const;

private:
    std::weak_ptr<const BoostersPurchasingFeature> feature_;
    SkuItem reward_;
    std::int32_t priceCoins_ = 0;
    std::int32_t paymentOptionGroup_ = 0;
    BoostersPurchasingType type_;
    std::string iconLink_;
};

class BoostersPurchasingCampaign {
public:
    using ItemPtr = std::shared_ptr<const BoostersPurchasingCampaignItem>;

    // The record's item list must hold at least one item (the feature loads only lists of three).
    BoostersPurchasingCampaign(std::weak_ptr<const BoostersPurchasingFeature> feature,
                               const BoostersPurchasingCampaignDto& record);

    std::int32_t Id() const noexcept { return id_; }
    const std::vector<std::int32_t>& Segments() const noexcept { return segments_; }
    UtcTime Start() const noexcept { return start_; }
    UtcTime End() const noexcept { return end_; }
    // The reward SKU of the first item.
    SkuId BoosterType() const noexcept { return boosterType_; }
    bool IsInstantUseAfterAds() const noexcept { return instantUseAfterAds_; }
    const std::vector<ItemPtr>& CampaignItems() const noexcept { return items_; }

    // In the window at `now` and the player is in one of the campaign's segments.
    bool IsActive(UtcTime now, const Segments::ISegmentQuery& query) const;
    // The same at the feature's time for the player's segments now; false once the feature has gone.
    bool IsActive() const;

private:
    std::weak_ptr<const BoostersPurchasingFeature> feature_;
    std::int32_t id_;
    std::vector<std::int32_t> segments_;
    UtcTime start_;
    UtcTime end_;
    SkuId boosterType_ = SkuId::None;
    bool instantUseAfterAds_;
    std::vector<ItemPtr> items_;
};

} // namespace Corvella::Tillora
