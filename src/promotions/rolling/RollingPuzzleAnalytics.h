#pragma once

// The rolling puzzle's analytics: the lobby icon pressed ("icon_clicked"), the popup shown
// ("rolling_puzzle_shown") and a step collected ("rolling_puzzle_step_collected"). Each starts with the funnel's
// parameters (with a funnel) and "game_funnel_id", then the campaign's id, name, window and segments.

#include "analytics/IAnalyticsEventLogger.h"
#include "features/config/schema/PromotionsSchema.h"

#include "framework/common/Funnel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Analytics {
class AnalyticsEventBuilder;
}
namespace Corvella::Features {
class FeatureCampaign;
}

namespace Corvella::Tillora::Rolling {

class RollingPuzzleCampaign;
class RollingPuzzleOffer;

class IRollingPuzzleFeatureAnalytics {
public:
    virtual ~IRollingPuzzleFeatureAnalytics() = default;
    virtual void SendIconClicked(const RollingPuzzleCampaign& campaign, const Funnel* funnel) = 0;
    virtual void SendPopupShown(const RollingPuzzleCampaign& campaign, bool fromLobbyIcon, bool isFirstImpression,
                                const Funnel* funnel) = 0;
    virtual void SendOfferPurchased(const RollingPuzzleOffer& offer, const Funnel* funnel, bool useFallback) = 0;
};

struct RollingAnalyticsServices {
    std::shared_ptr<Analytics::IAnalyticsEventLogger> Events;
    // The application's game funnel id.
    std::function<std::string()> GameFunnelId;
};

class RollingPuzzleFeatureAnalytics final : public IRollingPuzzleFeatureAnalytics {
public:
    explicit RollingPuzzleFeatureAnalytics(RollingAnalyticsServices services);

    void SendIconClicked(const RollingPuzzleCampaign& campaign, const Funnel* funnel) override;
    // "is_popup" (not from the lobby icon) and "is_first_impression".
    void SendPopupShown(const RollingPuzzleCampaign& campaign, bool fromLobbyIcon, bool isFirstImpression,
                        const Funnel* funnel) override;
    // "step" (the offer's id) and "offer_type" (the effective way's name); "soft_price" for coins; the payment
    // option's parameters for money.
    void SendOfferPurchased(const RollingPuzzleOffer& offer, const Funnel* funnel, bool useFallback) override;

private:
    RollingAnalyticsServices services_;
};

// The funnel's parameters (with a funnel), "game_funnel_id", "campaign_id", "campaign_name", "start_ts", "end_ts"
// and "segment" (the campaign's segment ids joined with ";"): the head of every rolling feature's event.
void AddRollingCampaignHead(Analytics::AnalyticsEventBuilder& event, const Features::FeatureCampaign& campaign,
                            const Funnel* funnel, const std::function<std::string()>& gameFunnelId);

// "Free", "Soft", "Hard", "VideoReward"; the number for another value.
std::string OfferTypeName(MultiPromotionOfferType type);

} // namespace Corvella::Tillora::Rolling
