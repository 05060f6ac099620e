#pragma once

// The rolling shop feature: the framework keeps one campaign of the "rolling_shop" configuration active and saves
// its slots' current offers under "RollingShop" in the player's feature states; this class builds the campaigns
// over the RollingShop payment page (16), prewarms their images, takes offers, and answers the store's views
// (IRollingShop) with a picture of the active campaign's slots: the same slot and offer objects for as long as
// the campaign stays active, each slot's current offer following the slot's steps, so a face the store shows
// keeps its slot; the store takes a pictured offer through BuyOfferAsync, which finds the offer it pictures.
//
// Taking a slot's current offer: free, for a video, or for coins, the reward is granted, that slot (and only that
// one) advances and the state is written to the player's feature store in one change before the task completes.
// For money the store buys the offer's option with the payload "<campaign id>, <slot id>, <offer id>"; OnPurchase
// (the feature consumes page 16) grants the offer's reward and, while the offer is still its slot's current one
// in the active campaign, advances the slot, in one change written to the player's feature store before it
// returns; the purchase manager saves after that hand-over. The buy's own success path takes no second step and
// "rolling_shop_collected" is sent once, from OnPurchase. Main thread only.

#include "promotions/rolling/RollingServices.h"
#include "promotions/rolling/RollingShopAnalytics.h"
#include "promotions/rolling/RollingShopCampaign.h"

#include "promotions/RollingShop.h"

#include "features/framework/CampaignFeature.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora::Rolling {

class RollingShopFeature final
    : public Features::SingleCampaignFeature<RollingShopOfferConfig, RollingShopFeatureState, RollingShopCampaign,
                                             RollingShopOfferCampaignDto, RollingShopCampaignState>,
      public IRollingShopOwner,
      public IRollingShop {
public:
    static constexpr const char* FeatureTag = "RollingShop";
    static constexpr std::int32_t PaymentPage = 16;

    // Tag and analytics tag "RollingShop", no content key, payment page 16.
    static Features::FeatureOptions DefaultOptions();

    RollingShopFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                       RollingFeatureServices services, std::shared_ptr<IRollingShopFeatureAnalytics> analytics);

    std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const override;
    const std::string& OwnerTag() const override { return Tag(); }
    bool TryGetAnyCampaign(std::int32_t id, std::shared_ptr<RollingShopCampaign>& campaign);

    // Takes the offer by its way. Fails with ArgumentNullException "offer" without one; with
    // OperationCanceledException, nothing changed, when the offer is not its slot's current one in the active
    // campaign, when the inventory refuses (too few coins: the out-of-coins event) or when the store answers no
    // purchase; with the store's error when it fails.
    Task<> BuyOfferAsync(RollingShopOffer* offer, std::shared_ptr<const Funnel> funnel, bool useFallback);

    // The active campaign's slots with their current offers, while the feature is initialized and enabled.
    bool TryGetCampaign(std::shared_ptr<const Tillora::RollingShopCampaign>& campaign) const override;
    // Takes the offer a picture of TryGetCampaign shows, as the overload above takes the offer itself; fails with
    // OperationCanceledException, nothing changed, when the picture names no offer of the active campaign.
    Task<> BuyOfferAsync(std::shared_ptr<const Tillora::RollingShopOffer> pictured,
                         std::shared_ptr<const Funnel> funnel, bool useFallback) override;

protected:
    void OnPurchase(const Store::PurchaseResult& result) override;
    Task<> InitializeWithConfigAsync(std::shared_ptr<RollingShopOfferConfig> config, CancellationToken token) override;
    std::shared_ptr<RollingShopFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<RollingShopFeatureState> state, CancellationToken token) override;
    // Null (logged) for a record without slots: the campaign is skipped.
    std::shared_ptr<RollingShopCampaign> CreateCampaign(const RollingShopOfferCampaignDto& record) override;
    std::optional<RollingShopCampaignState> TryDeserializeCampaign(const RollingShopFeatureState& state) override;
    void OnCampaignStarted(RollingShopCampaign& campaign) override;

private:
    static Task<> BuyWithMoneyAsync(std::shared_ptr<RollingShopFeature> self,
                                    std::shared_ptr<RollingShopCampaign> campaign, RollingShopOffer* offer,
                                    std::shared_ptr<const Funnel> funnel);
    std::shared_ptr<IPurchasingApi> Purchasing() const;
    bool IsCurrentOfActive(const RollingShopOffer& offer) const;
    void PreLoadImages(const RollingShopCampaign& campaign);
    void WriteStateNow();

    RollingFeatureServices services_;
    std::shared_ptr<IRollingShopFeatureAnalytics> analytics_;
    // The store's picture and the campaign it shows.
    mutable std::shared_ptr<Tillora::RollingShopCampaign> picture_;
    mutable std::weak_ptr<const RollingShopCampaign> pictured_;
};

} // namespace Corvella::Tillora::Rolling
