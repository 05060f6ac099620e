#pragma once

// The messages of the player's level: every change ("PlayerLevelChangedMessage(12 -> 15)") and a rise by
// exactly one ("PlayerLevelUpMessage(13)"). The profile sends them.

#include "framework/app/Message.h"
#include "framework/app/ValueChangedMessage.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class PlayerLevelChangedMessage final : public ValueChangedMessage<std::int32_t> {
public:
    PlayerLevelChangedMessage(std::int32_t level, std::int32_t previousLevel)
        : ValueChangedMessage<std::int32_t>(level, previousLevel) {}
};

class PlayerLevelUpMessage final : public Message {
public:
    explicit PlayerLevelUpMessage(std::int32_t level) : level_(level) {}
    std::int32_t Level() const noexcept { return level_; }
    std::string ToString() const override { return "PlayerLevelUpMessage(" + std::to_string(level_) + ")"; }

private:
    std::int32_t level_;
};

} // namespace Corvella::Tillora
