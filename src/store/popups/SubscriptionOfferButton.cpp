#include "store/popups/SubscriptionOfferButton.h"

#include "store/pages/PaymentPageOption.h"

#include "backend/localization/LocalizationExtensions.h"
#include "ui/widgets/TextHelper.h"

#include <cstdio>

namespace Corvella::Tillora {

using Localization::LocalizationExtensions;

namespace {

constexpr double WeeksPerYear = 52.0;
constexpr double MonthsPerYear = 12.0;

std::string FixedTwo(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

} // namespace

double SubscriptionOfferButton::PricePerWeek(SubscriptionBillingPeriod period, Decimal price) {
    const double value = price.ToDouble();
    switch (period) {
    case SubscriptionBillingPeriod::Weekly:
        return value;
    case SubscriptionBillingPeriod::Monthly:
        return value * MonthsPerYear / WeeksPerYear;
    case SubscriptionBillingPeriod::Yearly:
        return value / WeeksPerYear;
    }
    return value;
}

std::string SubscriptionOfferButton::PeriodLabel(SubscriptionBillingPeriod period) {
    switch (period) {
    case SubscriptionBillingPeriod::Weekly:
        return LocalizationExtensions::Localized("vip_subscription.offer.plan.weekly", "Per Week");
    case SubscriptionBillingPeriod::Monthly:
        return LocalizationExtensions::Localized("vip_subscription.offer.plan.monthly", "Per Month");
    case SubscriptionBillingPeriod::Yearly:
        return LocalizationExtensions::Localized("vip_subscription.offer.plan.yearly", "Per Year");
    }
    return std::string();
}

std::string SubscriptionOfferButton::PerWeekText(double pricePerWeek, const std::string& currency, bool rightToLeft) {
    const std::string week = LocalizationExtensions::Localized("vip_subscription.offer.plan.week", "week");
    const std::string price = FixedTwo(pricePerWeek) + " " + currency;
    if (rightToLeft) {
        std::string reversed;
        try {
            reversed = Widgets::TextHelper::ReverseHebrewAndArabic(week);
        } catch (...) {
            // A translation that is not UTF-8 shows as it is.
            reversed = week;
        }
        return reversed + "/" + price;
    }
    return price + "/" + week;
}

void SubscriptionOfferButton::SetPriceText(std::shared_ptr<const PaymentPageOption> option, std::int32_t savePercent,
                                           bool rightToLeft) {
    option_ = std::move(option);
    if (!option_) {
        return;
    }
    const SubscriptionBillingPeriod period = option_->SubscriptionBillingPeriod();
    priceText_ = option_->PriceString().value_or(std::string());
    periodText_ = PeriodLabel(period);
    if (period == SubscriptionBillingPeriod::Weekly) {
        perWeekText_.reset();
    } else {
        perWeekText_ = PerWeekText(PricePerWeek(period, option_->Price()),
                                   option_->ProductCurrencyCode().value_or(std::string()), rightToLeft);
    }
    SetBadgeVisible(savePercent > 0);
    if (savePercent > 0) {
        SetBadgeText(std::to_string(savePercent) + "%");
    }
}

} // namespace Corvella::Tillora
