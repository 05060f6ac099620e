#pragma once

// The wild cards: every duplicate album copy earns duplicate currency ("points"), more for a golden item; each
// full price of currency buys one wild-card reward (SKU CollectionWildCard), the remainder waits for the next.
// One active campaign, dependent on the album (bonus type "wild_cards"). Main thread only.
//
// Exactly once: the spent currency and the reward reach the player record in one change; an inventory that
// refuses the reward leaves the currency as it was.

#include "challenges/collections/CollectionsFeature.h"

#include "features/config/schema/CollectionsSchema.h"
#include "features/framework/CampaignFeature.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/IntProgress.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class CollectionsWildCardsCampaign;
class CollectionsWildCardsFeature;

class ICollectionsWildCardsAnalytics {
public:
    virtual ~ICollectionsWildCardsAnalytics() = default;
    virtual void SendIconClicked(const CollectionsWildCardsCampaign& campaign, const CollectionsFunnel& funnel) = 0;
    virtual void SendCampaignProgressChanged(const CollectionsWildCardsCampaign& campaign,
                                             std::int32_t duplicatesReceived, bool golden,
                                             std::int32_t duplicateCurrencyReceived,
                                             const CollectionsCampaign* collectionsCampaign,
                                             const CollectionsFunnel& funnel) = 0;
    virtual void SendCampaignRewardCollected(const CollectionsWildCardsCampaign& campaign, const SkuBundle& reward,
                                             const CollectionsFunnel& funnel) = 0;
    virtual void SendCampaignStarted(const CollectionsWildCardsCampaign& campaign) = 0;
    virtual void SendCampaignCompleted(const CollectionsWildCardsCampaign& campaign) = 0;
};

class CollectionsWildCardsCampaign final
    : public Features::FeatureCampaignOf<CollectionsWildCardsCampaignDto, CollectionsWildCardsCampaignState> {
public:
    CollectionsWildCardsCampaign(CollectionsWildCardsFeature& feature, const CollectionsWildCardsCampaignDto& record);
    ~CollectionsWildCardsCampaign() override;

    std::int32_t WildCardPrice() const noexcept { return price_; }
    std::int32_t RegularDuplicateCurrency() const noexcept { return regular_; }
    std::int32_t GoldenDuplicateCurrency() const noexcept { return golden_; }
    std::int32_t WildCardOpenedItemsCount() const noexcept { return openedItems_; }
    std::string DuplicateCurrencyIconUrl() const;
    const SkuBundle& Reward() const noexcept { return *reward_; }
    std::int32_t CollectedCurrency() const noexcept { return currency_; }
    std::int32_t LastSeenCurrency() const noexcept { return lastSeen_; }
    IntProgress Progress() const noexcept { return {currency_, price_}; }
    IntProgress LastSeenProgress() const noexcept { return {lastSeen_, price_}; }
    bool CanCollectReward() const noexcept { return currency_ >= price_; }

    // ArgumentNullException "funnel". Nothing for an expired or disabled campaign or a count of 0 or less.
    void AddDuplicates(std::int32_t count, bool golden, const CollectionsCampaign* collectionsCampaign,
                       const CollectionsFunnel& funnel);
    // One reward per full price, in one bundle; the remainder stays. False below the price, on a disabled
    // campaign, or when the inventory refused the reward (the currency then stays as it was).
    bool TryCollectReward(const CollectionsFunnel& funnel, std::shared_ptr<const SkuBundle>& reward);
    void SetProgressViewed();

    void OnReset() override;
    void Serialize(CollectionsWildCardsCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const CollectionsWildCardsCampaignState& state) override;

private:
    CollectionsWildCardsFeature& feature_;
    std::int32_t price_;
    std::int32_t regular_;
    std::int32_t golden_;
    std::int32_t openedItems_;
    std::string iconUrl_;
    std::shared_ptr<SkuBundle> reward_;
    std::int32_t currency_ = 0;
    std::int32_t lastSeen_ = 0;
};

class CollectionsWildCardsFeature
    : public Features::SingleCampaignFeature<CollectionsWildCardsConfig, CollectionsWildCardsState,
                                             CollectionsWildCardsCampaign, CollectionsWildCardsCampaignDto,
                                             CollectionsWildCardsCampaignState> {
public:
    static constexpr const char* BonusType = "wild_cards";

    CollectionsWildCardsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                std::shared_ptr<CollectionsFeature> collections,
                                const Features::FeatureOptions& options,
                                std::shared_ptr<ICollectionsWildCardsAnalytics> analytics = nullptr);
    ~CollectionsWildCardsFeature() override;

    const std::shared_ptr<CollectionsFeature>& Collections() const noexcept { return collections_; }
    const std::shared_ptr<ICollectionsWildCardsAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    void SetAnalyticsAdapter(std::shared_ptr<ICollectionsWildCardsAnalytics> analytics) {
        analytics_ = std::move(analytics);
    }

    // The campaign's calls.
    void UpdateProgress(CollectionsWildCardsCampaign& campaign, std::int32_t duplicatesReceived, bool golden,
                        std::int32_t currencyReceived, const CollectionsCampaign* collectionsCampaign,
                        const CollectionsFunnel& funnel);
    // False when the inventory refused the reward.
    bool CollectReward(CollectionsWildCardsCampaign& campaign, const SkuBundle& reward,
                       const CollectionsFunnel& funnel);
    void CampaignProgressViewed(CollectionsWildCardsCampaign&) { SetChangedAndDirty(); }
    // Writes the state into the player's feature store now.
    void StoreState();

protected:
    virtual void OnCampaignProgressChanged(CollectionsWildCardsCampaign& campaign, std::int32_t duplicatesReceived,
                                           bool golden, std::int32_t currencyReceived,
                                           const CollectionsCampaign* collectionsCampaign,
                                           const CollectionsFunnel& funnel);
    virtual void OnCampaignRewardCollected(CollectionsWildCardsCampaign& campaign, const SkuBundle& reward,
                                           const CollectionsFunnel& funnel);

    std::shared_ptr<CollectionsWildCardsCampaign>
    CreateCampaign(const CollectionsWildCardsCampaignDto& record) override;
    std::shared_ptr<CollectionsWildCardsState> GetSerializableState() override;
    std::optional<CollectionsWildCardsCampaignState>
    TryDeserializeCampaign(const CollectionsWildCardsState& state) override;
    void OnCampaignStarted(CollectionsWildCardsCampaign& campaign) override;
    void OnCampaignCompleted(CollectionsWildCardsCampaign& campaign) override;

private:
    std::shared_ptr<CollectionsFeature> collections_;
    std::shared_ptr<ICollectionsWildCardsAnalytics> analytics_;
};

} // namespace Corvella::Tillora
