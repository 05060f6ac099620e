#pragma once

// What one support report carries: the ticket's category and id, the platform, the application version, the
// user id, and the extras (device model, the ids of the player's segments) sent as one JSON object.

#include "backend/support/CustomerSupportCategory.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Support {

struct CustomerSupportLogsExtraData {
    std::string DeviceModel;
    std::vector<std::int32_t> Segments;
};
CORVELLA_JSON_FIELDS(CustomerSupportLogsExtraData, DeviceModel, Segments)

struct CustomerSupportRequestData {
    // Empty when no token was obtained.
    std::string Token;
    std::string TicketType;
    std::string TicketId;
    std::string DeviceType;
    std::string AppVersion;
    std::string UserId;
    CustomerSupportLogsExtraData ExtraData;
};

} // namespace Corvella::Support
