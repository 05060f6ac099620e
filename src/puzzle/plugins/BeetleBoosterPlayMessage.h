#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Tillora {

// Asks the running level's beetle plugin to play beetles (at most BeetleCount when it is positive) and keeps
// the action that shows their rewards when they cannot be played.
class BeetleBoosterPlayMessage {
public:
    using Action = std::function<void()>;
    BeetleBoosterPlayMessage(std::int64_t beetleCount, Action rewardAction)
        : beetleCount_(beetleCount), rewardAction_(std::move(rewardAction)) {}
    std::int64_t BeetleCount() const { return beetleCount_; }
    const Action& RewardAction() const { return rewardAction_; }
    // The default text form: the type's name.
    std::string ToString() const { return "BeetleBoosterPlayMessage"; }

private:
    std::int64_t beetleCount_;
    Action rewardAction_;
};

} // namespace Corvella::Tillora
