#pragma once

// Sent on the default messenger around the presentation of a full-screen ad (an interstitial or a rewarded
// video): started when it goes on screen, completed when it is gone (dismissed, or failed to show). The
// application root mutes the game and stops the player's timers in between.

#include "framework/app/Message.h"

#include <string>

namespace Corvella::Tillora {

class AdPresentStartedMessage : public Message {
public:
    std::string ToString() const override { return "AdPresentStartedMessage"; }
};

class AdPresentCompletedMessage : public Message {
public:
    std::string ToString() const override { return "AdPresentCompletedMessage"; }
};

} // namespace Corvella::Tillora
