#pragma once

// The records of a JSON web token's header and payload, members named as in the token.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella {

struct JwtHeaderDto {
    std::optional<std::string> alg;
};
CORVELLA_JSON_FIELDS(JwtHeaderDto, alg)

struct JwtPayloadDto {
    std::optional<std::string> jti;
    std::optional<std::string> iss;
    std::int64_t iat = 0; // Unix seconds
    std::int64_t exp = 0; // Unix seconds
};
CORVELLA_JSON_FIELDS(JwtPayloadDto, jti, iss, iat, exp)

} // namespace Corvella
