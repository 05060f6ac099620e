#pragma once

// The hourly bonus's analytics over the application information and the event manager:
// "icon_clicked" {game_funnel_id, purchase_funnel_id, source, trigger, type, timer while the countdown runs} and
// "hourly_bonus_collected" {purchase_funnel_id, source, trigger, type, in_row}. A null campaign sends nothing.

#include "rewards/features/HourlyBonusFeature.h"

#include "analytics/IAnalyticsProvider.h"

#include "backend/config/IAppInfo.h"

#include <memory>

namespace Corvella::Tillora {

class HourlyBonusAnalytics final : public IHourlyBonusAnalytics {
public:
    // No provider: nothing is sent; no application information: no game funnel.
    HourlyBonusAnalytics(std::shared_ptr<const IAppInfo> appInfo, std::shared_ptr<Analytics::IAnalyticsProvider> events)
        : appInfo_(std::move(appInfo)), events_(std::move(events)) {}

    void SendIconClicked(const HourlyBonusCampaign* campaign, const std::shared_ptr<const Funnel>& funnel) override;
    void SendRewardCollected(const HourlyBonusCampaign* campaign, const SkuBundle& reward,
                             const std::shared_ptr<const Funnel>& funnel) override;

private:
    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<Analytics::IAnalyticsProvider> events_;
};

} // namespace Corvella::Tillora
