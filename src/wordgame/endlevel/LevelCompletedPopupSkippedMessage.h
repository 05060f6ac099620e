#pragma once

// Sent when the end of a won level goes straight back to the lobby instead of showing the level-completed
// popup; the lobby's play button listens for it.

#include "framework/app/Message.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class LevelCompletedPopupSkippedMessage final : public Message {
public:
    explicit LevelCompletedPopupSkippedMessage(std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)) {}
    std::string ToString() const override { return "LevelCompletedPopupSkippedMessage"; }
};

} // namespace Corvella::Tillora
