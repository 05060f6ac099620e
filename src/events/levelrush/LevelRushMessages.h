#pragma once

// What the level rush tells its listeners on the feature's messenger.

#include "player/skus/SkuItem.h"

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class LevelRushCampaign;

// Before a won level is counted (ScoreAdded: the reward of the stage it was won in) and after a reset (0).
class LevelRushProgressChangedMessage : public Message {
public:
    LevelRushProgressChangedMessage(std::shared_ptr<LevelRushCampaign> campaign, std::int32_t scoreAdded,
                                    std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), scoreAdded_(scoreAdded) {}
    const std::shared_ptr<LevelRushCampaign>& Campaign() const noexcept { return campaign_; }
    std::int32_t ScoreAdded() const noexcept { return scoreAdded_; }
    std::string ToString() const override;

private:
    std::shared_ptr<LevelRushCampaign> campaign_;
    std::int32_t scoreAdded_;
};

// Counting a won level moved the campaign to a later stage.
class LevelRushStageUnlockMessage : public Message {
public:
    LevelRushStageUnlockMessage(std::shared_ptr<LevelRushCampaign> campaign,
                                std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(std::move(campaign)) {}
    const std::shared_ptr<LevelRushCampaign>& Campaign() const noexcept { return campaign_; }
    std::string ToString() const override;

private:
    std::shared_ptr<LevelRushCampaign> campaign_;
};

// A stage's item reward reached the inventory.
class LevelRushRewardReceivedMessage : public Message {
public:
    LevelRushRewardReceivedMessage(std::shared_ptr<LevelRushCampaign> campaign, SkuItem reward,
                                   std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), reward_(reward) {}
    const std::shared_ptr<LevelRushCampaign>& Campaign() const noexcept { return campaign_; }
    SkuItem Reward() const noexcept { return reward_; }
    std::string ToString() const override;

private:
    std::shared_ptr<LevelRushCampaign> campaign_;
    SkuItem reward_;
};

} // namespace Corvella::Tillora
