#pragma once

// The piggy bank's analytics over the event manager:
//
// | call                | event                  | parameters in order                                              |
// | SendIconClicked     | "icon_clicked"         | game funnel, funnel, "type" "piggy"                              |
// | SendPurchaseClicked | "buy_clicked"          | funnel, the option with its product details, game funnel,        |
// |                     |                        | "payment_page_SOURCE" "piggy"                                    |
// | SendRewardCollected | "piggy_bank_purchased" | funnel, "sku_id" (the piggy's payment option id), "sku_amount"   |
// |                     |                        | (the coins of the reward), "piggy_id" (its ordinal), "piggy_cap" |
// |                     |                        | (its capacity), "price_usd" (when the option is known),          |
// |                     |                        | "piggy_start_ts" and "piggy_cap_reached_ts" (when set)           |
//
// Added coins send nothing. The option of a piggy is the payment option of its id, searched over every page.
// Main thread only.

#include "rewards/features/PiggyBankFeature.h"

#include "analytics/IAnalyticsProvider.h"
#include "store/pages/PaymentPage.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella {
class IAppInfo;
}

namespace Corvella::Tillora {

class PiggyBankAnalytics final : public IPiggyBankAnalytics {
public:
    static constexpr const char* PurchasedEvent = "piggy_bank_purchased";
    static constexpr const char* IconClickedEvent = "icon_clicked";
    static constexpr const char* BuyClickedEvent = "buy_clicked";

    // The payment option of an id over all pages; none when it is unknown.
    using OptionOf = std::function<PaymentPage::OptionPtr(std::int32_t paymentOptionId)>;

    // No provider: nothing is sent; no app information: no game funnel; no option function: no option.
    PiggyBankAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> events, std::shared_ptr<const IAppInfo> appInfo,
                       OptionOf optionOf)
        : events_(std::move(events)), appInfo_(std::move(appInfo)), optionOf_(std::move(optionOf)) {}

    void SendIconClicked(const PiggyBankCampaign* campaign, const PiggyBank* piggy,
                         const std::shared_ptr<const Funnel>& funnel) override;
    void SendPurchaseClicked(const PiggyBankCampaign* campaign, const PiggyBank* piggy, bool isFree,
                             const std::shared_ptr<const Funnel>& funnel) override;
    void SendRewardCollected(const PiggyBankCampaign* campaign, const PiggyBank* piggy, const SkuBundle& reward,
                             SkuTransactionFlags transactionFlags,
                             const std::shared_ptr<const Funnel>& funnel) override;
    void SendCoinsAdded(const PiggyBankCampaign*, const PiggyBank*, std::int32_t,
                        const std::shared_ptr<const Funnel>&) override {}

private:
    PaymentPage::OptionPtr OptionOfPiggy(const PiggyBank& piggy) const;

    std::shared_ptr<Analytics::IAnalyticsProvider> events_;
    std::shared_ptr<const IAppInfo> appInfo_;
    OptionOf optionOf_;
};

} // namespace Corvella::Tillora
