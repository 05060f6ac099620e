#pragma once

// The player's account on the account service: a request to delete it.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <optional>
#include <string>

namespace Corvella::Tillora {

class IUserAccountApi {
public:
    virtual ~IUserAccountApi() = default;
    // The service's answer ("ok" when it accepted the deletion), or none when it refused the request.
    virtual Task<std::optional<std::string>> DeleteAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Tillora
