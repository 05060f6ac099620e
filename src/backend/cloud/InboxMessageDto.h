#pragma once

// One message of the player's inbox as the cloud database holds it (users/<uid>/inbox/messages/<id>); guid is
// filled from the node key. Times are Unix seconds.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Cloud {

struct InboxMessageDto {
    std::optional<std::string> guid;
    std::optional<std::string> cta;
    std::optional<std::string> action;
    std::optional<std::string> msg;
    std::int64_t createdAt = 0;
    std::int64_t expiresAt = 0;
};
CORVELLA_JSON_FIELDS(InboxMessageDto, guid, cta, action, msg, createdAt, expiresAt)

} // namespace Corvella::Cloud
