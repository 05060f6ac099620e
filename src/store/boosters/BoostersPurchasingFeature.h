#pragma once

// The booster purchases ("boostersPurchasing", segment 580): campaigns that offer the booster the player reaches
// for three ways at once, for coins, for a rewarded video or for money (an option of the `BoosterPromotion`
// payment page, 8). The feature keeps no state and fetches nothing; it loads the campaigns whose item list holds
// exactly three items, in configuration order, and chooses among them at each ask (window and segments now).
//
// Buying: a coin item is one inventory trade (the price for the reward, bonus type "BoostersPurchasingReward"),
// so a kill leaves either both or neither; a money item is bought through the purchasing service, and as no
// consumer takes the `BoosterPromotion` page, the purchase manager grants the option's bundle (recorded before
// the task completes), so what the caller gets is only shown, never granted again. Main thread only.

#include "store/boosters/BoostersPurchasingCampaign.h"
#include "store/boosters/BoostersPurchasingPopupData.h"
#include "store/boosters/BoostersPurchasingReceivedMessage.h"
#include "store/boosters/IBoostersPurchasingFeature.h"

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/product/AbstractFeature.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class IPurchasingApi;
class PaymentPageCollection;
class PaymentPageOption;
class SkuBundle;

class BoostersPurchasingFeature final : public AbstractFeatureOf<BoostersPurchasingConfig, NoRecord>,
                                        public IBoostersPurchasingFeature {
public:
    static constexpr const char* FeatureTag = "BoostersPurchasing";
    static constexpr std::int32_t FeatureSegment = 580;
    static constexpr const char* CoinsBonusType = "BoostersPurchasingReward";
    // A campaign is loaded only with this many items.
    static constexpr std::size_t ItemsPerCampaign = 3;

    // `purchasing` buys the money items and `payments` holds their options; either may be null (no money offer).
    BoostersPurchasingFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<IPurchasingApi> purchasing,
                              std::shared_ptr<PaymentPageCollection> payments);

    // False unless initialized and enabled (the player in segment 580). Among the active campaigns selling the
    // booster, the one whose best matching segment has the highest priority; on equal priority the later one.
    bool TryGetCampaign(SkuId boosterType, std::shared_ptr<const BoostersPurchasingCampaign>& campaign) const override;
    // The reward received: for a coin item the trade's bundle, or null when the player has too few coins; for a
    // money item the purchase result's reward (already granted by the purchase manager). A cancelled or failed
    // purchase ends the task with its exception.
    Task<std::shared_ptr<SkuBundle>> BuyOfferAsync(const BoostersPurchasingCampaignItem& item,
                                                   std::shared_ptr<const Funnel> funnel);
    // The option of the group on the `BoosterPromotion` page for the player's segments; null without one.
    std::shared_ptr<PaymentPageOption> GetPaymentOption(std::int32_t group) const;
    // The player is in one of the segments.
    bool IsValidSegment(const std::vector<std::int32_t>& segments) const;
    UtcTime UtcNow() const;

    const std::vector<std::shared_ptr<BoostersPurchasingCampaign>>& Campaigns() const noexcept { return campaigns_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<BoostersPurchasingConfig> config,
                                     CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override {
        return Task<>::CompletedTask();
    }

private:
    std::shared_ptr<IPurchasingApi> purchasing_;
    std::shared_ptr<PaymentPageCollection> payments_;
    std::vector<std::shared_ptr<BoostersPurchasingCampaign>> campaigns_;
};

} // namespace Corvella::Tillora
