#pragma once

#include "platform/cloud/CloudMessaging.h"

#include <map>
#include <optional>
#include <string>

namespace Corvella::Cloud {

// A push message the player opened from its notification, with a copy of its data (none when it carries no
// data map).
struct FirebaseMessageReceivedEventArgs {
    explicit FirebaseMessageReceivedEventArgs(PushMessage message) : Message(std::move(message)), Data(Message.Data) {}
    PushMessage Message;
    std::optional<std::map<std::string, std::string>> Data;
};

} // namespace Corvella::Cloud
