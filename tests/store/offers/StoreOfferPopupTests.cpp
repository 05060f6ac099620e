/*
 * Checks which bundles make the store offer popup use its no-ads template. A table of item lists
 * is turned into bundles, and each is passed to the static predicate UsesNoAdsTemplate.
 */
#include "store/popups/StoreOfferPopup.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

TEST(StoreOfferPopupTemplate, TheNoAdsCardTakesAtMostOneItemWithNoAdsAndTheCompositeCardTheRest) {
    const auto sku = [](SkuId id) { return static_cast<std::uint16_t>(id); };
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::int64_t>> items;
        bool noAds;
    };
    // A no-ads or no-interstitials item yields true only when it is alone: adding 500 coins to the
    // same no-ads item turns the answer to false.
    const Case cases[] = {
        {"no-ads alone", {{sku(SkuId::NoAds), 10080}}, true},
        {"no interstitials alone", {{sku(SkuId::NoInterstitials), 10080}}, true},
        {"coins alone", {{sku(SkuId::Coins), 500}}, false},
        {"no-ads with coins", {{sku(SkuId::NoAds), 10080}, {sku(SkuId::Coins), 500}}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SkuBundle bundle;
        for (const auto& [id, amount] : c.items) {
            bundle.Add(SkuItem(id, amount));
        }
        EXPECT_EQ(StoreOfferPopup::UsesNoAdsTemplate(&bundle), c.noAds) << c.name;
    }
    // A missing bundle is answered like an empty one.
    EXPECT_FALSE(StoreOfferPopup::UsesNoAdsTemplate(nullptr));
}

} // namespace
} // namespace Corvella::Tillora::Testing
