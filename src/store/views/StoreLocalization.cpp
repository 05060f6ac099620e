/*
 * Passes a fixed key and its English default to LocalizationExtensions::Localized for each text
 * and keeps no result, so a caller that holds on to a string must ask again after a language
 * change. The two popup headers use keys under "welcome_back_gift_popup", so a change to those
 * entries shows here as well.
 */
#include "store/views/StoreLocalization.h"

#include "backend/localization/LocalizationExtensions.h"

namespace Corvella::Tillora {

using Localization::LocalizationExtensions;

std::string StoreLocalization::SaleText() {
    return LocalizationExtensions::Localized("store_bundle.sale", "SALE");
}

std::string StoreLocalization::MostPopularText() {
    return LocalizationExtensions::Localized("personal_offer.most_popular", "MOST POPULAR");
}

std::string StoreLocalization::BestValueText() {
    return LocalizationExtensions::Localized("personal_offer.best_value", "BEST VALUE");
}

std::string StoreLocalization::NoMoreAds() {
    return LocalizationExtensions::Localized("store.no_more_ads", "No more ADS!");
}

std::string StoreLocalization::StorePurchaseText() {
    return LocalizationExtensions::Localized("welcome_back_gift_popup.thanks_for_purchase",
                                             "Thank you for your purchase, enjoy!");
}

std::string StoreLocalization::CommonRewardText() {
    return LocalizationExtensions::Localized("welcome_back_gift_popup.enjoy_reward", "Enjoy Your Reward!");
}

} // namespace Corvella::Tillora
