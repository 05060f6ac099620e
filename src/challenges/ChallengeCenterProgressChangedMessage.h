#pragma once

// Sent on the messenger when the progress of a challenge-center challenge changed, with the funnel of the
// change: the challenge (none when the sender had none to name). A challenge that has just been completed is
// reported by this message too (its IsCompleted then answers true).
// Printed as "ChallengeCenterProgressChangedMessage(Challenge=<id>)".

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
        : Message(std::move(funnel)), challenge_(std::move(challenge)) {}

    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }

    std::string ToString() const override {
        return "ChallengeCenterProgressChangedMessage(Challenge=" + (challenge_ ? challenge_->Id() : std::string()) +
               ")";
    }

private:
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
};

} // namespace Corvella::Tillora
