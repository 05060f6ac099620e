#pragma once

// The rolling features over the framework's fakes: a manual clock, the player record, the payment pages 150
// (type RollingPuzzle) and 160 (type RollingShop) read from their text, the store as a script, the analytics
// recorded, the prewarmed images listed.
//
// Options by group: page 150: 21 "rolling.step" at 2.99 (option id 15021), 22 "rolling.big" at 9.99;
// page 160: 31 "shop.chest" at 9.99 (option id 16031).

#include "promotions/rolling/RollingPuzzleFeature.h"
#include "promotions/rolling/RollingShopFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rolling::Testing {

struct RollingOfferDef {
    std::int32_t id = 0;
    MultiPromotionOfferType t = MultiPromotionOfferType::Free;
    MultiPromotionOfferType ft = MultiPromotionOfferType::Free;
    std::int32_t ppo = 0;
    std::int32_t cp = 0;
    // The reward: this many coins.
    std::int64_t coins = 10;
};

class RollingWorld : public Features::Testing::FrameworkFixture {
public:
    RollingWorld();
    // The purchases still waiting for the store end first: a buy awaits its answer.
    ~RollingWorld() { store->CancelPending(); }

    static RollingPuzzleOfferCampaignDto PuzzleCampaign(std::int32_t id, std::vector<RollingOfferDef> offers);
    void ConfigurePuzzle(std::vector<RollingPuzzleOfferCampaignDto> campaigns);
    // A new feature over the configuration and the player's saved state, initialized.
    std::shared_ptr<RollingPuzzleFeature> StartPuzzle();
    std::shared_ptr<RollingPuzzleCampaign> ActivePuzzle() const;

    struct SlotDef {
        std::int32_t id = 0;
        std::vector<RollingOfferDef> offers;
    };
    static RollingShopOfferCampaignDto ShopCampaign(std::int32_t id, std::vector<SlotDef> slots);
    void ConfigureShop(std::vector<RollingShopOfferCampaignDto> campaigns);
    std::shared_ptr<RollingShopFeature> StartShop();
    std::shared_ptr<RollingShopCampaign> ActiveShop() const;

    std::string Saved(const std::string& key) const;
    void Save(const std::string& key, const std::string& text);
    std::int64_t Amount(SkuId sku) const;
    void Give(SkuId sku, std::int64_t amount);
    // The store hands a completed purchase of the page over to its consumer.
    void Deliver(std::int32_t page, std::optional<std::string> payload);
    // The recorded events of that name, as texts.
    std::vector<std::string> EventsNamed(const std::string& name) const;

    std::shared_ptr<Tillora::Testing::FakePurchasingApi> store =
        std::make_shared<Tillora::Testing::FakePurchasingApi>();
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::vector<std::pair<std::string, std::string>> prewarmed;
    std::shared_ptr<RollingPuzzleFeature> puzzle;
    std::shared_ptr<RollingShopFeature> shop;

protected:
    RollingFeatureServices Services(PaymentPageTypes type);
};

} // namespace Corvella::Tillora::Rolling::Testing
