#pragma once

// The stamp card: purchases (and a rewarded video on the positions a card marks) carry stamp items, SKU StampCard
// for a paid stamp and StampCardFree for a free one. Every stamp that lands on the running card remembers a coin
// value: a paid stamp the coins of the bundle that carried it (the card's default cost without coins), a free one
// the running average of the card. A full card pays the average × (1 + multiplier) in coins plus the campaign's
// bundle. A card is chosen lazily, the first time anything asks for it, and lives for the campaign's duration from
// then; a card that holds stamps when its time is up is thrown away unpaid. An empty card whose time is up is
// replaced before a stamp lands on it, so that no stamp is lost with it.
//
// The card is saved under "StampCard" in the player's feature states only while it holds a stamp, and in the
// same player record change as the award that brought the stamp, so that one save holds both or neither. The
// reward clears the card and the stamp balances before its coins reach the inventory, again in one change: a
// game killed before it still finds the complete card, and the reward is paid once.
//
// Announces every award that added stamps at the placement "StampCardReceived" (the count as a 64-bit object)
// and sends "stampcard_config" and "stamp_card_progression". Main thread only.

#include "rewards/features/StampCardCampaign.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/config/schema/SkuItemDto.h"
#include "features/framework/product/AbstractFeature.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"

namespace Corvella::Analytics {
class AnalyticsEventBuilder;
}

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlacementCollection;

// The saved card: its campaign, its stamps in order and its finish time in Unix seconds.
struct StampCardFeatureState {
    std::int32_t id = 0;
    std::optional<std::vector<SkuItemDto>> stampCards;
    std::int64_t finishTime = 0;
};
CORVELLA_JSON_FIELDS(StampCardFeatureState, id, stampCards, finishTime)

class StampCardFeature final : public AbstractFeatureOf<StampCardConfig, StampCardFeatureState> {
public:
    static constexpr const char* FeatureTag = "StampCard";
    static constexpr const char* BonusType = "StempcardCampaignReward";
    static constexpr const char* Sender = "StampCard";
    static constexpr const char* ReceivedPlacement = "StampCardReceived";
    // The players the feature runs for ("Stamp card players").
    static constexpr std::int32_t FeatureSegment = 509;

    // Listens to the player's inventory awards; the placements may be none (no announcement).
    StampCardFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<PlacementCollection> placements);
    ~StampCardFeature() override;

    // The running card, choosing one when none runs (a card with stamps whose time is up is discarded unpaid
    // first); false when the feature is not initialized and enabled or no campaign qualifies.
    bool TryGetCampaign(std::shared_ptr<StampCardCampaign>& campaign);
    // SKU StampCard: the default cost. Otherwise the average of the positive stamp values (summed in 64 bits,
    // truncated, at most the 32-bit maximum); without such stamps 0 for SKU None, else the default cost.
    static std::int32_t CalculateCardPrice(const StampCardCampaign& campaign, SkuId sku);
    // Clears the card and the stamp balances, then adds the reward (a copy of the campaign's bundle plus the
    // coins) to the inventory; always true.
    bool TryRewardedPlayer(StampCardCampaign& campaign, const std::shared_ptr<const Funnel>& funnel,
                           std::shared_ptr<SkuBundle>& rewardBundle);
    // Sets the StampCardFree and StampCard balances to zero.
    void RemoveUsedCard(const std::shared_ptr<const Funnel>& funnel);
    void ClearCurrentCampaign();
    // The stamps an award carries land on the card.
    void UpdateProgress(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel);

    // The campaign's segment ids joined by commas.
    static std::string SegmentText(const StampCardCampaign& campaign);
    const std::shared_ptr<StampCardCampaign>& CurrentCampaign() const noexcept { return currentCampaign_; }
    Features::FeatureCampaignCollection<StampCardCampaign>& Campaigns() noexcept { return campaigns_; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeatureOf::Logger(); }
    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    bool IsCampaignEnabled(const Features::FeatureCampaign&) const override { return IsInitializedAndEnabled(); }
    // The device's UTC now.
    UtcTime DeviceNow() const;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<StampCardConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<StampCardFeatureState> state, CancellationToken token) override;
    const StampCardFeatureState* GetFeatureState(StampCardFeatureState& state) override;

private:
    bool SetNewCampaign(std::shared_ptr<StampCardCampaign>& campaign);
    void OnBundleAwarded(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel);
    void AddCardHead(Analytics::AnalyticsEventBuilder& event, const StampCardCampaign& campaign,
                     const std::shared_ptr<const Funnel>& funnel);
    void SendStampcardConfig(const StampCardCampaign& campaign, const std::shared_ptr<const Funnel>& funnel);
    void SendStampCardProgression(const StampCardCampaign& campaign, const std::shared_ptr<const Funnel>& funnel);
    static std::vector<SkuItem> FromSave(const std::optional<std::vector<SkuItemDto>>& items);
    std::string GameFunnelId();

    std::shared_ptr<PlacementCollection> placements_;
    Features::FeatureCampaignCollection<StampCardCampaign> campaigns_;
    std::shared_ptr<StampCardCampaign> currentCampaign_;
    EventSubscription awarded_;
};

} // namespace Corvella::Tillora
