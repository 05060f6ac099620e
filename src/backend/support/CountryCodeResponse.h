#pragma once

// The backend's answer to the country lookup: "result" 1 or more when the lookup succeeded, "cc" the code.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <string>

namespace Corvella::Support {

struct CountryCodeResponse {
    std::int32_t result = 0;
    std::string cc;
};
CORVELLA_JSON_FIELDS(CountryCodeResponse, result, cc)

} // namespace Corvella::Support
