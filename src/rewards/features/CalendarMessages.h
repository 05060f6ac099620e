#pragma once

// The messages of the day calendars (the daily bonus, the monthly rewards, the returning-player calendar), each
// printing "<class>(Campaign=<campaign>)" unless it says otherwise. A message holds its campaign shared; one sent
// for a campaign the feature no longer holds carries a handle that does not own it.

#include "player/skus/SkuBundle.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

template <typename TCampaign> class CalendarCampaignMessage : public Message {
public:
    const std::shared_ptr<const TCampaign>& Campaign() const noexcept { return campaign_; }
    std::string ToString() const override {
        return Message::ToString() + "(Campaign=" + (campaign_ ? campaign_->ToString() : std::string()) + Extra() + ")";
    }

    explicit CalendarCampaignMessage(std::shared_ptr<const TCampaign> campaign,
                                     std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(std::move(campaign)) {}

protected:
    // What the text shows after the campaign, ", Name=value" each.
    virtual std::string Extra() const { return std::string(); }

private:
    std::shared_ptr<const TCampaign> campaign_;
};

// A reward of the campaign reached the inventory.
template <typename TCampaign> class CalendarRewardMessage : public CalendarCampaignMessage<TCampaign> {
public:
    const SkuBundle& Reward() const noexcept { return reward_; }

    CalendarRewardMessage(std::shared_ptr<const TCampaign> campaign, SkuBundle reward,
                          std::shared_ptr<const Corvella::Funnel> funnel)
        : CalendarCampaignMessage<TCampaign>(std::move(campaign), std::move(funnel)), reward_(std::move(reward)) {}

private:
    SkuBundle reward_;
};

// The campaign as a message holds it: `active` when it is that campaign, else a handle that does not own it.
template <typename TCampaign>
std::shared_ptr<const TCampaign> SharedCalendarCampaign(const std::shared_ptr<TCampaign>& active,
                                                        const TCampaign& campaign) {
    if (active.get() == &campaign) {
        return active;
    }
    return std::shared_ptr<const TCampaign>(std::shared_ptr<void>(), &campaign);
}

} // namespace Corvella::Tillora
