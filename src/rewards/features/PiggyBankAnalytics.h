#pragma once

// The piggy bank's analytics over the event manager: a collected piggy sends "piggy_bank_purchased" with the
// funnel's parameters, "sku_id" (the piggy's payment option id), "sku_amount" (the coins of the reward),
// "piggy_id" (its ordinal), "piggy_cap" (its capacity), "price_usd" (the payment option's price, when the option is
// known), and "piggy_start_ts" and "piggy_cap_reached_ts" when the campaign holds those times. Added coins send
// nothing; the icon and purchase clicks belong to the piggy's own screens, which this game does not show yet.

#include "rewards/features/PiggyBankFeature.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/record/Decimal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class PiggyBankAnalytics final : public IPiggyBankAnalytics {
public:
    static constexpr const char* PurchasedEvent = "piggy_bank_purchased";

    // The price of a payment option by its id; none when the option is unknown.
    using PriceOf = std::function<std::optional<Decimal>(std::int32_t paymentOptionId)>;

    // No provider: nothing is sent; no price function: no price.
    PiggyBankAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> events, PriceOf price)
        : events_(std::move(events)), price_(std::move(price)) {}

    void SendIconClicked(const PiggyBankCampaign*, const PiggyBank*, const std::shared_ptr<const Funnel>&) override {}
    void SendPurchaseClicked(const PiggyBankCampaign*, const PiggyBank*, bool,
                             const std::shared_ptr<const Funnel>&) override {}
    void SendRewardCollected(const PiggyBankCampaign* campaign, const PiggyBank* piggy, const SkuBundle& reward,
                             SkuTransactionFlags transactionFlags,
                             const std::shared_ptr<const Funnel>& funnel) override;
    void SendCoinsAdded(const PiggyBankCampaign*, const PiggyBank*, std::int32_t,
                        const std::shared_ptr<const Funnel>&) override {}

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> events_;
    PriceOf price_;
};

} // namespace Corvella::Tillora
