#pragma once

#include "framework/core/FlagOperators.h"

#include <cstdint>

namespace Corvella::SignIn {

enum class AuthFlags : std::int32_t {
    None = 0,
    // The result must carry server-side tokens or codes.
    RequireOAuthTokens = 1,
    // An interactive sign-in that may show the service's own screens; without it the provider only tries to
    // sign in silently.
    ForceSignIn = 2,
};
CORVELLA_FLAG_OPERATORS(AuthFlags)

} // namespace Corvella::SignIn
