#pragma once

// The store's shared texts, each looked up anew in the current language at every read (the English default when
// the key has no text): the badges of the cards, the no-ads line, and the headers of the reward popup after a
// purchase and after any other grant.

#include <string>

namespace Corvella::Tillora {

struct StoreLocalization {
    // "SALE"
    static std::string SaleText();
    // "MOST POPULAR"
    static std::string MostPopularText();
    // "BEST VALUE"
    static std::string BestValueText();
    // "No more ADS!"
    static std::string NoMoreAds();
    // "Thank you for your purchase, enjoy!"
    static std::string StorePurchaseText();
    // "Enjoy Your Reward!"
    static std::string CommonRewardText();
};

} // namespace Corvella::Tillora
