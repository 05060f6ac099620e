#pragma once

// Sent on the messenger when the progress of a challenge-center challenge changed, with the funnel of the
// change: the owning campaign (none when the sender had none to name) and the challenge (likewise). A challenge
// that has just been completed is reported by this message too (its IsCompleted then answers true).
// Printed as "ChallengeCenterProgressChangedMessage(Campaign=<campaign>, Challenge={<id> <progress>/<target>})".

#include "features/framework/FeatureCampaign.h"
#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "framework/app/Message.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class ChallengeCenterProgressChangedMessage : public Message {
public:
    explicit ChallengeCenterProgressChangedMessage(std::shared_ptr<Features::ChallengeCenterChallenge> challenge,
                                                   std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : ChallengeCenterProgressChangedMessage(nullptr, std::move(challenge), std::move(funnel)) {}

    ChallengeCenterProgressChangedMessage(const Features::FeatureCampaign* campaign,
                                          std::shared_ptr<Features::ChallengeCenterChallenge> challenge,
                                          std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(campaign), challenge_(std::move(challenge)) {}

    const Features::FeatureCampaign* Campaign() const noexcept { return campaign_; }
    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }

    std::string ToString() const override {
        return "ChallengeCenterProgressChangedMessage(Campaign=" + (campaign_ ? campaign_->ToString() : std::string()) +
               ", Challenge=" + (challenge_ ? challenge_->ToString() : std::string()) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
};

} // namespace Corvella::Tillora
