#pragma once

// Sent on the messenger when the player's subscription started.

#include "framework/app/Message.h"

namespace Corvella::Tillora {

class VipSubscriptionStartedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
