#pragma once

#include "framework/core/Exceptions.h"

#include <optional>
#include <string>

namespace Corvella::Tillora {

// A purchase the store or the purchase manager refused: its product (none when it names none) and the reason.
// The message is the reason, followed by ": " and the product's id when there is one.
class PurchaseException : public Exception {
public:
    explicit PurchaseException(std::string reason) : Exception(reason), reason_(std::move(reason)) {}
    PurchaseException(std::string productId, std::string reason)
        : Exception(reason + ": " + productId), productId_(std::move(productId)), reason_(std::move(reason)) {}
    CORVELLA_EXCEPTION_KIND(PurchaseException)

    const std::optional<std::string>& ProductId() const noexcept { return productId_; }
    const std::string& Reason() const noexcept { return reason_; }

private:
    std::optional<std::string> productId_;
    std::string reason_;
};

} // namespace Corvella::Tillora
