#pragma once

// One plan of the VIP subscription offer: the option shown, its price text, its period label ("Per Week", "Per
// Month", "Per Year"), the price per week ("2.31 USD/week"; hidden for a weekly plan; in a right-to-left language the
// localized word's letters reversed, then "/", the price and the currency), the savings badge ("25%", shown above 0)
// and whether it is the selected plan (the popup's view scales the selected one to 1.31).
//
// The price per week is the store price over the weeks of the period: a week's price itself, a month's times 12 / 52
// (a month is 52 / 12 weeks, not 4), a year's / 52. Main thread only.

#include "features/config/schema/StoreConfigs.h"
#include "player/record/Decimal.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PaymentPageOption;

class SubscriptionOfferButton {
public:
    static constexpr float SelectedScale = 1.31F;

    // The price of one week of a plan of the period.
    static double PricePerWeek(SubscriptionBillingPeriod period, Decimal price);
    // The localized label of the period; empty for another value.
    static std::string PeriodLabel(SubscriptionBillingPeriod period);
    // "<price F2> <currency>/<week>" (right to left: "<week reversed>/<price F2> <currency>").
    static std::string PerWeekText(double pricePerWeek, const std::string& currency, bool rightToLeft);

    // Remembers the option and fills the texts; the badge shows the percent above 0.
    void SetPriceText(std::shared_ptr<const PaymentPageOption> option, std::int32_t savePercent,
                      bool rightToLeft = false);
    void SetBadgeVisible(bool visible) noexcept { badgeVisible_ = visible; }
    void SetBadgeText(std::string text) { badgeText_ = std::move(text); }
    void SetSelected(bool selected) noexcept { selected_ = selected; }

    const std::shared_ptr<const PaymentPageOption>& Option() const noexcept { return option_; }
    bool Selected() const noexcept { return selected_; }
    float Scale() const noexcept { return selected_ ? SelectedScale : 1.0F; }
    const std::string& PriceText() const noexcept { return priceText_; }
    const std::string& PeriodText() const noexcept { return periodText_; }
    // None while hidden (a weekly plan).
    const std::optional<std::string>& PricePerPeriodText() const noexcept { return perWeekText_; }
    bool BadgeVisible() const noexcept { return badgeVisible_; }
    const std::string& BadgeText() const noexcept { return badgeText_; }

private:
    std::shared_ptr<const PaymentPageOption> option_;
    bool selected_ = false;
    std::string priceText_;
    std::string periodText_;
    std::optional<std::string> perWeekText_;
    bool badgeVisible_ = false;
    std::string badgeText_;
};

} // namespace Corvella::Tillora
