#pragma once

// The piggy bank's messages on the feature's messenger, each with the campaign's id and the piggy's ordinal (and the
// funnel where one goes with it): a new current piggy, coins added to one, and its reward given
// (PiggyBankRewardCollectedMessage, which the root and the challenges read from src/rewards).

#include "rewards/PiggyBankRewardCollectedMessage.h"

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// "PiggyBankChangedMessage(Campaign=1, Piggy=2)".
class PiggyBankChangedMessage : public Message {
public:
    PiggyBankChangedMessage(std::int32_t campaign, std::int32_t piggy) : campaign_(campaign), piggy_(piggy) {}

    std::int32_t Campaign() const noexcept { return campaign_; }
    std::int32_t Piggy() const noexcept { return piggy_; }
    std::string ToString() const override {
        return "PiggyBankChangedMessage(Campaign=" + std::to_string(campaign_) + ", Piggy=" + std::to_string(piggy_) +
               ")";
    }

private:
    std::int32_t campaign_;
    std::int32_t piggy_;
};

// "PiggyBankCoinsAddedMessage(Campaign=1, Piggy=0, Coins=100)".
class PiggyBankCoinsAddedMessage : public Message {
public:
    PiggyBankCoinsAddedMessage(std::int32_t campaign, std::int32_t piggy, std::int32_t coinsAdded,
                               std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(campaign), piggy_(piggy), coinsAdded_(coinsAdded) {}

    std::int32_t Campaign() const noexcept { return campaign_; }
    std::int32_t Piggy() const noexcept { return piggy_; }
    std::int32_t CoinsAdded() const noexcept { return coinsAdded_; }
    std::string ToString() const override {
        return "PiggyBankCoinsAddedMessage(Campaign=" + std::to_string(campaign_) +
               ", Piggy=" + std::to_string(piggy_) + ", Coins=" + std::to_string(coinsAdded_) + ")";
    }

private:
    std::int32_t campaign_;
    std::int32_t piggy_;
    std::int32_t coinsAdded_;
};

} // namespace Corvella::Tillora
