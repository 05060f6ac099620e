#pragma once

// The rolling banners feature ("RollingBanners"): the framework keeps one non-default campaign of the
// "RollingBanners" configuration active and saves its groups' capacities and first levels in the player's feature
// states; a default campaign is never active and answers only when the active one yields no group.
//
// The level flow peeks at the active group (no capacity used, no event) to decide on the level-completed popup,
// which then takes the group, using one show and sending "rolling_banners_offers_group_selected". Each banner asks
// its call-to-action target, registered by type at start-up (the first registration of a type wins), whether what
// it advertises can open now. Main thread only.

#include "promotions/banners/RollingBannersAnalytics.h"
#include "promotions/banners/RollingBannersCampaign.h"
#include "promotions/banners/RollingBannersRecords.h"

#include "promotions/IEndLevelPromotions.h"
#include "promotions/IRollingBannersOffer.h"

#include "features/framework/CampaignFeature.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Banners {

struct RollingBannersOptions : Features::FeatureOptions {
    std::string BannersFolderUrl;
};

class RollingBannersFeature final
    : public Features::SingleCampaignFeature<RollingBannersConfig, RollingBannersFeatureState, RollingBannersCampaign,
                                             RollingBannersCampaignDto, RollingBannersCampaignState>,
      public IRollingBannersOwner,
      public IRollingBannersFeature {
public:
    static constexpr const char* FeatureTag = "RollingBanners";

    // Tag, content key, analytics tag and serialization key "RollingBanners".
    static RollingBannersOptions DefaultOptions(std::string bannersFolderUrl);

    RollingBannersFeature(std::shared_ptr<Features::IFeatureContext> context, const RollingBannersOptions& options,
                          std::shared_ptr<IRollingBannersAnalytics> analytics);

    // The target of a type unless the type has one already (the first wins); a null target registers nothing.
    void RegisterCtaOffer(RollingBannersCTAType type, std::shared_ptr<IRollingBannersOffer> offer);
    // The types in the order they were first offered (also those offered only a null target).
    const std::vector<RollingBannersCTAType>& CtaTypes() const noexcept { return order_; }
    std::shared_ptr<IRollingBannersOffer> CtaOffer(RollingBannersCTAType type) const;
    bool IsCtaOfferAvailable(RollingBannersCTAType type, std::int32_t id) override;

    const std::string& BannersFolderUrl() const noexcept { return bannersFolderUrl_; }
    const std::shared_ptr<IRollingBannersAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    // The default campaign of the last lookup, or null.
    const std::shared_ptr<RollingBannersCampaign>& DefaultCampaign() const noexcept { return defaultCampaign_; }

    // The active group and its campaign for the trigger: the active campaign's when it yields one, else the default
    // campaign's. `decreaseCapacity` uses up a show and reports it. False, without side effects, while the feature
    // is not initialized and enabled.
    bool TryGetActiveOffersGroup(RollingBannersOffersGroup*& group, RollingBannersCampaign*& campaign,
                                 const std::string& trigger, bool decreaseCapacity);
    void SendOffersGroupSelected(const RollingBannersCampaign& campaign, const RollingBannersOffersGroup& group,
                                 const Funnel* funnel);

    // IRollingBannersOwner
    void UpdateFeatureState() override { SetDirty(); }
    const std::string& OwnerTag() const override { return Tag(); }

    // IRollingBannersFeature
    bool HasAvailableCtaOffer(const std::string& trigger) override;
    std::optional<RollingBannersGroupPages> TryGetActiveOffersGroup(const std::string& trigger,
                                                                    bool decreaseCapacity) override;

protected:
    std::shared_ptr<RollingBannersFeatureState> GetSerializableState() override;
    std::vector<CampaignPtr> FilterCampaigns(UtcTime time) override;
    std::shared_ptr<RollingBannersCampaign> CreateCampaign(const RollingBannersCampaignDto& record) override;
    std::optional<RollingBannersCampaignState> TryDeserializeCampaign(const RollingBannersFeatureState& state) override;

private:
    std::string bannersFolderUrl_;
    std::shared_ptr<IRollingBannersAnalytics> analytics_;
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<RollingBannersCampaign> defaultCampaign_;
    std::vector<RollingBannersCTAType> order_;
    std::map<RollingBannersCTAType, std::shared_ptr<IRollingBannersOffer>> ctaTypedOffers_;
};

} // namespace Corvella::Tillora::Banners
