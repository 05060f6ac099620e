#pragma once

// Sent on the messenger when a day of the daily bonus reached the inventory, with that day's index (0 first; the
// campaign has not moved past it yet when the message goes), the campaign, the reward and the collect funnel.
// "DailyBonusCollectedMessage(Campaign=<campaign>)".

#include "player/skus/SkuBundle.h"

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class DailyBonusCampaign;

class DailyBonusCollectedMessage : public Message {
public:
    explicit DailyBonusCollectedMessage(std::int32_t dayIndex, std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), dayIndex_(dayIndex) {}
    DailyBonusCollectedMessage(std::shared_ptr<const DailyBonusCampaign> campaign, std::int32_t dayIndex,
                               SkuBundle reward, std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), dayIndex_(dayIndex), campaign_(std::move(campaign)), reward_(std::move(reward)) {}

    // The index of the day collected.
    std::int32_t DayIndex() const noexcept { return dayIndex_; }
    const std::shared_ptr<const DailyBonusCampaign>& Campaign() const noexcept { return campaign_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    std::string ToString() const override;

private:
    std::int32_t dayIndex_;
    std::shared_ptr<const DailyBonusCampaign> campaign_;
    SkuBundle reward_;
};

} // namespace Corvella::Tillora
