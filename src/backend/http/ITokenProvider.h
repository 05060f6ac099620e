#pragma once

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <string>

namespace Corvella {

// The signed-in player's backend token. It may wait (for a sign-in to finish); with forceRefresh it returns
// a freshly issued token; it ends with an OperationCanceledException when the token is cancelled and with
// another error when no token can be had.
class ITokenProvider {
public:
    virtual ~ITokenProvider() = default;
    virtual Task<std::string> GetTokenAsync(bool forceRefresh, CancellationToken cancellationToken) = 0;
};

} // namespace Corvella
