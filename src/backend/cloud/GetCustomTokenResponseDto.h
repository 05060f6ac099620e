#pragma once

// The answer of the device credentials endpoint: a custom sign-in token of the cloud backend and the token
// of the application's own services.

#include "framework/json/JsonFields.h"

#include <optional>
#include <string>

namespace Corvella::Cloud {

struct GetCustomTokenResponseDto {
    std::optional<std::string> token;
    std::optional<std::string> serverToken;
};
CORVELLA_JSON_FIELDS(GetCustomTokenResponseDto, token, serverToken)

} // namespace Corvella::Cloud
