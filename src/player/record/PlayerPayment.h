#pragma once

// One purchase of the player: when, which store product and transaction, the price in US dollars, the
// payment page and option it came from and the player's level at that moment. Immutable. The transaction
// id identifies the payment.

#include "player/record/Decimal.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class PlayerPayment {
public:
    PlayerPayment(UtcTime timestamp, std::string productId, std::string transactionId, Decimal priceUsd,
                  std::int32_t paymentPageId, std::int32_t paymentOption, std::string marketingCode,
                  std::int32_t playerLevel)
        : timestamp_(timestamp), productId_(std::move(productId)), transactionId_(std::move(transactionId)),
          priceUsd_(priceUsd), paymentPageId_(paymentPageId), paymentOption_(paymentOption),
          marketingCode_(std::move(marketingCode)), playerLevel_(playerLevel) {}

    UtcTime Timestamp() const noexcept { return timestamp_; }
    const std::string& ProductId() const noexcept { return productId_; }
    const std::string& TransactionId() const noexcept { return transactionId_; }
    Decimal PriceUsd() const noexcept { return priceUsd_; }
    // 0 for none.
    std::int32_t PaymentPageId() const noexcept { return paymentPageId_; }
    // 0 for none.
    std::int32_t PaymentOption() const noexcept { return paymentOption_; }
    const std::string& MarketingCode() const noexcept { return marketingCode_; }
    std::int32_t PlayerLevel() const noexcept { return playerLevel_; }

    // By time, earlier first; every payment comes after a missing one.
    int CompareTo(const PlayerPayment* other) const noexcept {
        if (other == nullptr) {
            return 1;
        }
        return timestamp_ < other->timestamp_ ? -1 : (timestamp_ > other->timestamp_ ? 1 : 0);
    }

private:
    UtcTime timestamp_;
    std::string productId_;
    std::string transactionId_;
    Decimal priceUsd_;
    std::int32_t paymentPageId_;
    std::int32_t paymentOption_;
    std::string marketingCode_;
    std::int32_t playerLevel_;
};

} // namespace Corvella::Tillora
