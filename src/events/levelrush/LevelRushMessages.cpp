/*
 * Builds the text form of the level rush messages: the message's name, its campaign and, where it
 * carries one, the added score or the reward.
 */
#include "events/levelrush/LevelRushMessages.h"

#include "events/levelrush/LevelRushFeature.h"

namespace Corvella::Tillora {

namespace {

// A message without a campaign can still be printed, with the word null in its place.
std::string CampaignText(const std::shared_ptr<LevelRushCampaign>& campaign) {
    return campaign ? campaign->ToString() : std::string("null");
}

} // namespace

std::string LevelRushProgressChangedMessage::ToString() const {
    return "LevelRushProgressChangedMessage(Campaign=" + CampaignText(campaign_) +
           ", ScoreAdded=" + std::to_string(scoreAdded_) + ")";
}

std::string LevelRushStageUnlockMessage::ToString() const {
    return "LevelRushStageUnlockMessage(Campaign=" + CampaignText(campaign_) + ")";
}

std::string LevelRushRewardReceivedMessage::ToString() const {
    return "LevelRushRewardReceivedMessage(Campaign=" + CampaignText(campaign_) + ", Reward=" + reward_.ToString() +
           ")";
}

} // namespace Corvella::Tillora
