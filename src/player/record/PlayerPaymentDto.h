#pragma once

// One purchase in the player's transfer record; the member names are the JSON keys of the older saved form.
// The readers turn the raw members into the values of a payment: times from Unix seconds (0 or less, or a
// time out of range, gives the minimum date), missing texts as empty text, the price as a decimal.

#include "player/record/Decimal.h"

#include "framework/core/Clock.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct PlayerPaymentDto {
    // Purchase time, Unix seconds.
    std::int64_t ts = 0;
    // Store product id.
    std::optional<std::string> sku;
    // Marketing code of the payment page option.
    std::optional<std::string> mc;
    // Store transaction id.
    std::optional<std::string> t;
    // Price in US dollars.
    double p = 0;
    // Payment page id.
    std::int32_t pp = 0;
    // Payment page option id.
    std::int32_t ppo = 0;
    // Player level at the purchase.
    std::int32_t l = 0;

    UtcTime Timestamp() const;
    std::string ProductId() const { return sku.value_or(std::string()); }
    std::string MarketingCode() const { return mc.value_or(std::string()); }
    std::string TransactionId() const { return t.value_or(std::string()); }
    // OverflowException for a price no decimal holds (not a number, infinite, out of range).
    Decimal PriceUsd() const { return Decimal::FromDouble(p); }
    std::int32_t PaymentPage() const noexcept { return pp; }
    std::int32_t PaymentOption() const noexcept { return ppo; }
    std::int32_t PlayerLevel() const noexcept { return l; }
};
CORVELLA_JSON_FIELDS(PlayerPaymentDto, ts, sku, mc, t, p, pp, ppo, l)

} // namespace Corvella::Tillora
