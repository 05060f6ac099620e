#pragma once

// The challenge center's messenger messages besides the progress (challenges/ChallengeCenterProgressChangedMessage.h)
// and the new day (challenges/ChallengeCenterDailyChallengesResetMessage.h): a campaign started or completed, a
// challenge activated, a challenge's reward collected. Each names its campaign (and challenge) for the time of
// the send. The reward's message is named with a Cyrillic capital Es (U+0421) for its first letter, as its
// receivers and the log know it: "СhallengeCenterRewardCollectedMessage(Campaign=…, Milestone=…)".

#include "features/framework/FeatureCampaign.h"
#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "framework/app/Message.h"
#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

namespace detail {
inline std::string CampaignText(const Features::FeatureCampaign* campaign) {
    return campaign ? campaign->ToString() : std::string();
}
inline std::string ChallengeText(const Features::ChallengeCenterChallenge* challenge) {
    return challenge ? challenge->ToString() : std::string();
}
} // namespace detail

class ChallengeCenterCampaignStartedMessage : public Message {
public:
    explicit ChallengeCenterCampaignStartedMessage(const Features::FeatureCampaign* campaign) : campaign_(campaign) {}
    const Features::FeatureCampaign* Campaign() const noexcept { return campaign_; }
    std::string ToString() const override {
        return "ChallengeCenterCampaignStartedMessage(Campaign=" + detail::CampaignText(campaign_) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
};

class ChallengeCenterCampaignCompletedMessage : public Message {
public:
    explicit ChallengeCenterCampaignCompletedMessage(const Features::FeatureCampaign* campaign) : campaign_(campaign) {}
    const Features::FeatureCampaign* Campaign() const noexcept { return campaign_; }
    std::string ToString() const override {
        return "ChallengeCenterCampaignCompletedMessage(Campaign=" + detail::CampaignText(campaign_) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
};

class ChallengeCenterChallengeActivatedMessage : public Message {
public:
    ChallengeCenterChallengeActivatedMessage(const Features::FeatureCampaign* campaign,
                                             std::shared_ptr<Features::ChallengeCenterChallenge> challenge)
        : campaign_(campaign), challenge_(std::move(challenge)) {}
    const Features::FeatureCampaign* Campaign() const noexcept { return campaign_; }
    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }
    std::string ToString() const override {
        return "ChallengeCenterChallengeActivatedMessage(Campaign=" + detail::CampaignText(campaign_) +
               ", Challenge=" + detail::ChallengeText(challenge_.get()) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
};

// The reward awarded for a challenge.
class ChallengeCenterRewardCollectedEsMessage : public Message {
public:
    // The message's name: its first letter is U+0421.
    static constexpr const char* Name = "\xD0\xA1hallengeCenterRewardCollectedMessage";

    ChallengeCenterRewardCollectedEsMessage(const Features::FeatureCampaign* campaign,
                                            std::shared_ptr<Features::ChallengeCenterChallenge> challenge,
                                            std::shared_ptr<const SkuBundle> reward,
                                            std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(campaign), challenge_(std::move(challenge)),
          reward_(std::move(reward)) {}
    const Features::FeatureCampaign* Campaign() const noexcept { return campaign_; }
    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    std::string ToString() const override {
        return std::string(Name) + "(Campaign=" + detail::CampaignText(campaign_) +
               ", Milestone=" + detail::ChallengeText(challenge_.get()) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
    std::shared_ptr<const SkuBundle> reward_;
};

} // namespace Corvella::Tillora
