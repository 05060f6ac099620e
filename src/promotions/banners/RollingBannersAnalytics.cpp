/*
 * Turns one used-up show of an offers group into a single analytics event, built over the shared
 * logger and sent within the call.
 */
#include "promotions/banners/RollingBannersAnalytics.h"

#include "promotions/banners/RollingBannersCampaign.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

namespace Corvella::Tillora::Banners {

RollingBannersAnalytics::RollingBannersAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events)
    : events_(std::move(events)) {}

void RollingBannersAnalytics::SendCampaignOffersGroupSelected(const RollingBannersCampaign& campaign,
                                                              const RollingBannersOffersGroup& offersGroup,
                                                              const Funnel* funnel) {
    // Without a logger the call does nothing; the check has to come first, because the builder is
    // given the dereferenced logger.
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "rolling_banners_offers_group_selected");
    event.AddParameter("campaign_id", campaign.Id());
    event.AddParameter("rolling_banners_offers", CtaTypeNames(offersGroup));
    AnalyticsExtensions::AddFunnel(event, funnel);
    event.Send();
}

} // namespace Corvella::Tillora::Banners
