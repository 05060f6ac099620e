#pragma once

// Sent on the messenger when a challenge-center campaign began a new day of daily challenges (the campaign's id).
// "ChallengeCenterDailyChallengesResetMessage(Campaign=<id>)".

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class ChallengeCenterDailyChallengesResetMessage : public Message {
public:
    explicit ChallengeCenterDailyChallengesResetMessage(std::int32_t campaign,
                                                        std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(campaign) {}
    std::int32_t Campaign() const noexcept { return campaign_; }
    std::string ToString() const override {
        return "ChallengeCenterDailyChallengesResetMessage(Campaign=" + std::to_string(campaign_) + ")";
    }

private:
    std::int32_t campaign_;
};

} // namespace Corvella::Tillora
