#pragma once

// The in-app badges ("InAppBadges"): remote-configured icons of the lobby and the level screen, each a campaign
// tied to one in-app message and to one or both screens, opening the message when tapped. A badge is eligible
// while its message is active and, for a badge hidden on click, until its first click; the clicked-away ids are
// the saved state (`ub`).
//
// At most two campaigns run at once: the first eligible candidate (segment-ranking order) for the lobby and the
// first for the level, one campaign when they are the same. A screen shows the running campaign of the lowest id
// that includes its placement. A lookup that meets a badge no longer eligible selects the campaigns again first.
// Main thread only.

#include "promotions/badges/InAppBadgesRecords.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/CampaignFeature.h"

#include "backend/images/ImageId.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Corvella::Assets {
class IImageLoader;
}

namespace Corvella::Tillora::Badges {

class InAppBadgesFeature;

class InAppBadgeCampaign final : public Features::FeatureCampaignOf<InAppBadgeDto, InAppBadgeState> {
public:
    // ArgumentException "ImageUrl" for a record without `u`.
    InAppBadgeCampaign(InAppBadgesFeature& feature, const InAppBadgeDto& record);

    InAppBadgePlacement Placement() const noexcept { return placement_; }
    InAppBadgeHideCondition HideCondition() const noexcept { return hideCondition_; }
    std::int32_t InAppId() const noexcept { return inAppId_; }
    // "in_app_badge_<id>" at the configured address.
    const Assets::ImageId& ImageId() const noexcept { return imageId_; }
    const std::string& TooltipLocalizedKey() const noexcept { return tooltipLocalizedKey_; }
    const std::string& TooltipDefaultText() const noexcept { return tooltipDefaultText_; }
    // A caption to show and its plate not hidden.
    bool NeedTextBackground() const noexcept { return !tooltipDefaultText_.empty() && !hideTextBackground_; }
    bool IncludesPlacement(InAppBadgePlacement placement) const noexcept;

    void OnIconClick(const std::shared_ptr<const Funnel>& funnel);
    bool CanActivate(UtcTime now) override;
    // True before the campaign's end (never consulted: no badge campaign is restored).
    bool TryDeserialize(UtcTime now, const InAppBadgeState& state) override;

private:
    InAppBadgesFeature& feature_;
    InAppBadgePlacement placement_;
    InAppBadgeHideCondition hideCondition_;
    std::int32_t inAppId_;
    Assets::ImageId imageId_;
    std::string tooltipLocalizedKey_;
    std::string tooltipDefaultText_;
    bool hideTextBackground_;
};

class InAppBadgesFeature final
    : public Features::MultiCampaignFeature<InAppBadgeConfig, InAppBadgesFeatureState, InAppBadgeCampaign,
                                            InAppBadgeDto, InAppBadgeState> {
public:
    static constexpr const char* FeatureTag = "InAppBadges";
    using HasInAppPredicate = std::function<bool(std::int32_t inAppId)>;

    // Tag, analytics tag and serialization key "InAppBadges".
    static Features::FeatureOptions DefaultOptions();

    // `dependency` (may be null) is the in-app messages feature, initialized first; `hasInApp` tells whether it
    // holds an active message of an id.
    InAppBadgesFeature(std::shared_ptr<Features::IFeatureContext> context,
                       std::shared_ptr<Features::IFeatureDependency> dependency,
                       const Features::FeatureOptions& options, std::shared_ptr<Assets::IImageLoader> imageLoader,
                       HasInAppPredicate hasInApp);

    bool ShouldBeActive(const InAppBadgeCampaign& campaign) const;
    bool HasInApp(std::int32_t inAppId) const { return hasInApp_ && hasInApp_(inAppId); }
    // The running campaign of the lowest id that includes the placement; null for none.
    std::shared_ptr<InAppBadgeCampaign> TryGetCampaignNoUpdate(InAppBadgePlacement placement) const;
    // The same, selecting the campaigns again first when the one found is no longer eligible.
    std::shared_ptr<InAppBadgeCampaign> TryGetUpdatedCampaign(InAppBadgePlacement placement);
    // "icon_clicked" with the funnel's source, trigger and type; a badge hidden on click is used up, saved and
    // reported as a change.
    void OnIconClick(InAppBadgeCampaign& badge, const std::shared_ptr<const Funnel>& funnel);
    const std::set<std::int32_t>& UsedBadges() const noexcept { return usedBadges_; }
    const std::shared_ptr<Assets::IImageLoader>& ImageLoader() const noexcept { return imageLoader_; }
    std::shared_ptr<const Funnel> CreateBadgeFunnel(const std::string& source, const std::string& trigger) const {
        return CreateFunnel(source, trigger);
    }

protected:
    void OnChanged() override;
    std::shared_ptr<InAppBadgesFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<InAppBadgesFeatureState> state, CancellationToken token) override;
    std::vector<CampaignPtr> FilterCampaigns(UtcTime time) override;
    std::shared_ptr<InAppBadgeCampaign> CreateCampaign(const InAppBadgeDto& record) override;

private:
    std::shared_ptr<Assets::IImageLoader> imageLoader_;
    HasInAppPredicate hasInApp_;
    std::set<std::int32_t> usedBadges_;
    std::shared_ptr<InAppBadgeCampaign> levelCampaign_;
    std::shared_ptr<InAppBadgeCampaign> lobbyCampaign_;
};

} // namespace Corvella::Tillora::Badges
