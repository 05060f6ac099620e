#pragma once

// What one support report carries: the ticket's category and id, the platform, the application version, the
// user id, and the extras (device model, the ids of the player's segments) sent as one JSON object.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Support {

// The category's name is sent as the ticket type.
enum class CustomerSupportCategory : std::int32_t {
    PaymentIssue = 0,
    Bug = 1,
    PrivacyRequest = 2,
    GeneralIssue = 3,
    Loading = 4,
    AnrInLastSession = 5,
    Feedback = 6,
};

// "Feedback" for Feedback; the number as text for a value without a name.
std::string CustomerSupportCategoryName(CustomerSupportCategory category);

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
