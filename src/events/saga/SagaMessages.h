#pragma once

// The saga's messages, sent through the feature's messenger.

#include "player/skus/SkuBundle.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class SagaCampaign;
class SagaLevelRewardCampaign;

class SagaCampaignStartedMessage final : public Message {
public:
    explicit SagaCampaignStartedMessage(const SagaCampaign& campaign) : campaign_(&campaign) {}
    const SagaCampaign& Campaign() const noexcept { return *campaign_; }
    std::string ToString() const override;

private:
    const SagaCampaign* campaign_;
};

// A trial became ready, or the running one ended and the countdown to the next began.
class SagaTrialReadyMessage final : public Message {
public:
    explicit SagaTrialReadyMessage(const SagaCampaign& campaign) : campaign_(&campaign) {}
    const SagaCampaign& Campaign() const noexcept { return *campaign_; }
    std::string ToString() const override;

private:
    const SagaCampaign* campaign_;
};

// The message's funnel is the level's.
class SagaLevelRewardCollectedMessage final : public Message {
public:
    SagaLevelRewardCollectedMessage(const SagaLevelRewardCampaign& campaign, SkuBundle reward,
                                    std::shared_ptr<const ::Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(&campaign), reward_(std::move(reward)) {}
    const SagaLevelRewardCampaign& Campaign() const noexcept { return *campaign_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    std::string ToString() const override;

private:
    const SagaLevelRewardCampaign* campaign_;
    SkuBundle reward_;
};

} // namespace Corvella::Tillora
