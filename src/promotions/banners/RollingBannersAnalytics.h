#pragma once

// The rolling banners' event: "rolling_banners_offers_group_selected" when a lookup uses up a show of a group,
// with the campaign id, the group's call-to-action type names ("Mp,ThreePo,Store") and the funnel when one is given.

#include "framework/common/Funnel.h"

#include <memory>

namespace Corvella::Analytics {
class IAnalyticsEventLogger;
}

namespace Corvella::Tillora::Banners {

class RollingBannersCampaign;
class RollingBannersOffersGroup;

class IRollingBannersAnalytics {
public:
    virtual ~IRollingBannersAnalytics() = default;
    virtual void SendCampaignOffersGroupSelected(const RollingBannersCampaign& campaign,
                                                 const RollingBannersOffersGroup& offersGroup,
                                                 const Funnel* funnel) = 0;
};

class RollingBannersAnalytics final : public IRollingBannersAnalytics {
public:
    explicit RollingBannersAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events);
    void SendCampaignOffersGroupSelected(const RollingBannersCampaign& campaign,
                                         const RollingBannersOffersGroup& offersGroup, const Funnel* funnel) override;

private:
    std::shared_ptr<Analytics::IAnalyticsEventLogger> events_;
};

} // namespace Corvella::Tillora::Banners
