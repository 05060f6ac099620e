/*
 * Carries a campaign pointer, and where there is one a funnel, from the hourly bonus to the
 * messenger's recipients. A common base stores and prints the campaign, and the final classes
 * differ by type so that recipients can register for one event alone.
 */
#pragma once

// The hourly bonus's messages on the messenger, each printing "<class>(Campaign=<campaign>)": a countdown started
// on activation, the reward became collectable, a reward was added to the inventory (with the reward and its
// funnel).

#include "player/skus/SkuBundle.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// A declaration is enough for a shared pointer, and it avoids a cycle, since the campaign's own
// header includes this one.
class HourlyBonusCampaign;

class HourlyBonusCampaignMessage : public Message {
public:
    const std::shared_ptr<const HourlyBonusCampaign>& Campaign() const noexcept { return campaign_; }
    // Defined beside the campaign's code, because printing needs the complete type.
    std::string ToString() const override;

protected:
    HourlyBonusCampaignMessage(std::shared_ptr<const HourlyBonusCampaign> campaign,
                               std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(std::move(campaign)) {}

private:
    // May be a handle that does not own the campaign, when the sender's campaign is not the active
    // one.
    std::shared_ptr<const HourlyBonusCampaign> campaign_;
};

class HourlyBonusCountdownStartedMessage final : public HourlyBonusCampaignMessage {
public:
    explicit HourlyBonusCountdownStartedMessage(std::shared_ptr<const HourlyBonusCampaign> campaign)
        : HourlyBonusCampaignMessage(std::move(campaign)) {}
};

class HourlyBonusReadyMessage final : public HourlyBonusCampaignMessage {
public:
    explicit HourlyBonusReadyMessage(std::shared_ptr<const HourlyBonusCampaign> campaign)
        : HourlyBonusCampaignMessage(std::move(campaign)) {}
};

class HourlyBonusCollectedMessage final : public HourlyBonusCampaignMessage {
public:
    HourlyBonusCollectedMessage(std::shared_ptr<const HourlyBonusCampaign> campaign, SkuBundle reward,
                                std::shared_ptr<const Corvella::Funnel> funnel)
        : HourlyBonusCampaignMessage(std::move(campaign), std::move(funnel)), reward_(std::move(reward)) {}
    const SkuBundle& Reward() const noexcept { return reward_; }

private:
    // Held by value, so the message does not depend on the lifetime of the sender's bundle.
    SkuBundle reward_;
};

} // namespace Corvella::Tillora
