#pragma once

// What the bonus words tell the analytics: a collected bar's reward ("bonus_word_reward_collected") and a bar
// filled ("bonus_word_bar_complete"), each with the funnel's "purchase_funnel_id", "source", "trigger" and "type"
// first. A campaign start and a counted word send nothing.

#include "analytics/IAnalyticsProvider.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class BonusWordsCampaign;
class BonusWordsBar;

class IBonusWordsAnalytics {
public:
    virtual ~IBonusWordsAnalytics() = default;
    virtual void SendCampaignStarted(const BonusWordsCampaign& campaign) = 0;
    virtual void SendRewardCollected(const BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                     const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendBonusWordFound(const BonusWordsCampaign& campaign, const BonusWordsBar* currentBar,
                                    const std::string& wordAdded, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendMilestoneCompleted(const BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                        const std::shared_ptr<const Funnel>& funnel) = 0;
};

class BonusWordsAnalytics final : public IBonusWordsAnalytics {
public:
    static constexpr const char* RewardCollectedEvent = "bonus_word_reward_collected";
    static constexpr const char* BarCompleteEvent = "bonus_word_bar_complete";

    // None sends nothing.
    explicit BonusWordsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider)
        : provider_(std::move(provider)) {}

    void SendCampaignStarted(const BonusWordsCampaign&) override {}
    // "campaign_id", "progress_bar_ordinal" (from 1), "coins_award" (the reward's coins, 0 without) and "bar_size".
    void SendRewardCollected(const BonusWordsCampaign& campaign, const BonusWordsBar& bar, const SkuBundle& reward,
                             const std::shared_ptr<const Funnel>& funnel) override;
    void SendBonusWordFound(const BonusWordsCampaign&, const BonusWordsBar*, const std::string&,
                            const std::shared_ptr<const Funnel>&) override {}
    // "campaign_id", "progress_bar_ordinal" and "bar_size".
    void SendMilestoneCompleted(const BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                const std::shared_ptr<const Funnel>& funnel) override;

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> provider_;
};

} // namespace Corvella::Tillora
