#pragma once

// Sent on the messenger when the player joined a team.

#include "framework/app/Message.h"

namespace Corvella::Tillora {

class TeamJoinedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
