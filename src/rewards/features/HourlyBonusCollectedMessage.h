#pragma once

// Sent on the messenger each time the player collects an hourly bonus.

#include "framework/app/Message.h"

namespace Corvella::Tillora {

class HourlyBonusCollectedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
