#pragma once

// One BI property of the player as the segment service answers it: name, value text, expiry in Unix seconds
// (0 or less: never) and the name of an earlier property it is based on (may be empty).

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Segments {

struct BiPropertyDto {
    std::optional<std::string> n;
    std::optional<std::string> v;
    std::int64_t ex = 0;
    std::optional<std::string> bp;
};
CORVELLA_JSON_FIELDS(BiPropertyDto, n, v, ex, bp)

} // namespace Corvella::Segments
