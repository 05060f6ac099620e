#pragma once

// The scripted answers of the billing stand-in, used purchase by purchase in their order (the game's
// `--billing ANSWERS` flag and tests): a comma-separated list of
//   buy          the purchase goes through without the player
//   cancel       the player cancels in the store (UserCancelled)
//   decline[:N]  the payment is declined (PaymentDeclined) with the store-specific code N (the store's own
//                code for a declined payment without one)
//   defer        the payment is deferred; it clears at the store's next start or after 30 seconds
//   interrupt    the store charges, then the process ends at once, as if it were killed
//   unavailable  first in the list: the store's start fails (PurchasingUnavailable); later: that purchase
//                fails with PurchasingUnavailable
//   unknown      the purchase fails for a reason the store cannot tell (Unknown, code 0)
// Words are matched ignoring case; spaces around them are ignored. While no answer is left, the store's sheet
// asks the player.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Billing {

enum class BillingAnswerKind : std::int32_t { Buy, Cancel, Decline, Defer, Interrupt, Unavailable, Unknown };

struct BillingAnswer {
    BillingAnswerKind Kind = BillingAnswerKind::Buy;
    // Decline: the store-specific code given; none: the store's own.
    std::optional<std::int32_t> NativeCode;

    bool operator==(const BillingAnswer&) const = default;
};

struct BillingAnswers {
    // ArgumentException naming the word that is not an answer (and the answers there are). An empty text is
    // no answers.
    static std::deque<BillingAnswer> Parse(std::string_view text);
    // "buy", "decline:5", ...
    static std::string ToString(const BillingAnswer& answer);
};

} // namespace Corvella::Billing
