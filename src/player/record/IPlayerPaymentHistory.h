#pragma once

// The player's purchases and the payer statistics that segments, offers and analytics read.

#include "player/record/Decimal.h"
#include "player/record/PlayerPayment.h"

#include "framework/core/Clock.h"

#include <cstdint>

namespace Corvella::Tillora {

class IPlayerPaymentHistory {
public:
    virtual ~IPlayerPaymentHistory() = default;

    virtual std::int32_t Count() const = 0;
    // The payment at the index, in the order of adding; ArgumentOutOfRangeException "index" outside.
    virtual const PlayerPayment& Item(std::int32_t index) const = 0;
    virtual std::int32_t DepositsCount() const = 0;
    // The sum of the prices (lifetime value).
    virtual Decimal Ltv() const = 0;
    virtual Decimal MedianPurchase() const = 0;
    // The latest purchase time; the minimum date without purchases.
    virtual UtcTime LastPurchaseTs() const = 0;
};

} // namespace Corvella::Tillora
