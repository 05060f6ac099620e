/*
 * Builds and sends one analytics event per call. Each Send method opens a builder on the shared
 * event logger, lets AddRollingCampaignHead write the common parameters, adds its own and ends
 * with Send. The head takes the base campaign type, so it does not depend on the puzzle's own. The
 * logger in the services must be set, since each event dereferences it.
 */
#include "promotions/rolling/RollingPuzzleAnalytics.h"

#include "promotions/rolling/RollingPuzzleCampaign.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

namespace Corvella::Tillora::Rolling {

namespace {

using Builder = Analytics::AnalyticsEventBuilder;

std::string CampaignSegments(const Features::FeatureCampaign& campaign) {
    std::string text;
    for (const std::int32_t id : campaign.Segments()) {
        // The separator goes before each id but the first: segments 12 and 40 give "12;40", and a
        // campaign without segments gives an empty string.
        if (!text.empty()) {
            text += ';';
        }
        text += std::to_string(id);
    }
    return text;
}

} // namespace

std::string OfferTypeName(MultiPromotionOfferType type) {
    switch (type) {
    case MultiPromotionOfferType::Free:
        return "Free";
    case MultiPromotionOfferType::Soft:
        return "Soft";
    case MultiPromotionOfferType::Hard:
        return "Hard";
    case MultiPromotionOfferType::VideoReward:
        return "VideoReward";
    }
    // A value outside the four cases falls through the switch; 9, say, gives "9", so the event
    // still carries a type.
    return std::to_string(static_cast<std::int32_t>(type));
}

// The funnel, the game funnel and the campaign's parameters that open every event of the rolling features.
void AddRollingCampaignHead(Builder& event, const Features::FeatureCampaign& campaign, const Funnel* funnel,
                            const std::function<std::string()>& gameFunnelId) {
    AnalyticsExtensions::AddFunnel(event, funnel);
    // Calling an empty function would throw, so without one the parameter is still sent, as an
    // empty string.
    event.AddParameter("game_funnel_id", gameFunnelId ? gameFunnelId() : std::string());
    event.AddParameter("campaign_id", campaign.Id());
    event.AddParameter("campaign_name", campaign.Name());
    event.AddParameter("start_ts", campaign.StartTime());
    event.AddParameter("end_ts", campaign.EndTime());
    event.AddParameter("segment", CampaignSegments(campaign));
}

RollingPuzzleFeatureAnalytics::RollingPuzzleFeatureAnalytics(RollingAnalyticsServices services)
    : services_(std::move(services)) {}

void RollingPuzzleFeatureAnalytics::SendIconClicked(const RollingPuzzleCampaign& campaign, const Funnel* funnel) {
    Builder event(*services_.Events, "icon_clicked");
    AddRollingCampaignHead(event, campaign, funnel, services_.GameFunnelId);
    event.Send();
}

void RollingPuzzleFeatureAnalytics::SendPopupShown(const RollingPuzzleCampaign& campaign, bool fromLobbyIcon,
                                                   bool isFirstImpression, const Funnel* funnel) {
    Builder event(*services_.Events, "rolling_puzzle_shown");
    AddRollingCampaignHead(event, campaign, funnel, services_.GameFunnelId);
    event.AddParameter("is_popup", !fromLobbyIcon);
    event.AddParameter("is_first_impression", isFirstImpression);
    event.Send();
}

void RollingPuzzleFeatureAnalytics::SendOfferPurchased(const RollingPuzzleOffer& offer, const Funnel* funnel,
                                                       bool useFallback) {
    Builder event(*services_.Events, "rolling_puzzle_step_collected");
    AddRollingCampaignHead(event, offer.Campaign(), funnel, services_.GameFunnelId);
    // The effective type is read once and decides both the name and the price parameters: a
    // VideoReward offer whose fallback is Soft reports "Soft" with its coin price when useFallback
    // is true. Free and VideoReward add no price.
    const MultiPromotionOfferType type = offer.GetType(useFallback);
    event.AddParameter("step", offer.Id());
    event.AddParameter("offer_type", OfferTypeName(type));
    if (type == MultiPromotionOfferType::Soft) {
        event.AddParameter("soft_price", offer.CoinPrice());
    } else if (type == MultiPromotionOfferType::Hard) {
        AnalyticsExtensions::AddPaymentOption(event, offer.PpOption().get(), false);
    }
    event.Send();
}

} // namespace Corvella::Tillora::Rolling
