#pragma once

// The messages the ads feature sends when a show flow ends: a rewarded video (whether it pays, and the
// rewarded videos completed so far) and an interstitial (the interstitials shown so far).

#include "framework/app/Message.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class RewardedVideoCompletedMessage final : public Message {
public:
    RewardedVideoCompletedMessage(std::string placement, bool shouldReward, std::int32_t impressions)
        : placement_(std::move(placement)), shouldReward_(shouldReward), impressions_(impressions) {}
    const std::string& Placement() const noexcept { return placement_; }
    bool ShouldReward() const noexcept { return shouldReward_; }
    std::int32_t Impressions() const noexcept { return impressions_; }

private:
    std::string placement_;
    bool shouldReward_;
    std::int32_t impressions_;
};

class InterstitialCompletedMessage final : public Message {
public:
    InterstitialCompletedMessage(std::string placement, std::int32_t impressions)
        : placement_(std::move(placement)), impressions_(impressions) {}
    const std::string& Placement() const noexcept { return placement_; }
    std::int32_t Impressions() const noexcept { return impressions_; }

private:
    std::string placement_;
    std::int32_t impressions_;
};

} // namespace Corvella::Tillora
