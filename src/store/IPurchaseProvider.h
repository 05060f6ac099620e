#pragma once

#include "store/PurchaseResult.h"

#include "framework/common/Funnel.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Store {

// The framework's way to buy: the payment option by its id (looked up across all payment pages), the funnel
// and a text payload. Every failure, a missing option included, faults the task rather than being raised. A
// purchase the store was asked for cannot be called off: the token is not observed.
class IPurchaseProvider {
public:
    virtual ~IPurchaseProvider() = default;
    virtual Task<PurchaseResult> PurchaseAsync(std::int32_t optionId, std::shared_ptr<const Corvella::Funnel> funnel,
                                               std::optional<std::string> payload,
                                               CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Store
