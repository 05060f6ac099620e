#pragma once

#include <cstdint>
#include <string>

namespace Corvella::Store {

// A completed purchase as delivered to the consumer of its payment page.
struct PurchaseResult {
    std::int32_t PaymentPageId = 0;
    std::string ProductId;
    std::string TransactionId;
    // Delivered from the purchases whose payment the store deferred (or a restart interrupted).
    bool IsDeferred = false;

    // "PurchaseResult(<page>/<product>/<transaction>)".
    std::string ToString() const {
        return "PurchaseResult(" + std::to_string(PaymentPageId) + "/" + ProductId + "/" + TransactionId + ")";
    }
};

} // namespace Corvella::Store
