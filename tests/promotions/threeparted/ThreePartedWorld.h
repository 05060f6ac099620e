#pragma once

// A three-parted promotion feature over the framework's fakes: a manual clock, the player record, the ThreePO
// payment page 60 read from its text, the store as a script, the analytics recorded.
//
// Options of page 60 (type ThreePO) by group: 11 "three.paid" at 9.99 for 1000 coins, 12 "three.gift" of 100 coins,
// 13 "three.gift2" of one hammer, 14 "three.empty" without goods, 15 "three.six" of six SKUs.

#include "promotions/threeparted/ThreePartedPromotionFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// The team service's side: every gift request, in order.
class RecordingTeamGifts final : public ITeamGiftController {
public:
    Task<> CreateTeamGiftAsync(TeamGiftOffer offer, TeamGiftPurchaseInfo purchase) override {
        requests.emplace_back(offer, std::move(purchase));
        return Task<>::CompletedTask();
    }
    std::vector<std::pair<TeamGiftOffer, TeamGiftPurchaseInfo>> requests;
};

struct ThreeOfferDef {
    std::int32_t id = 0;
    std::int32_t ppo = 0;
    bool st = false;
    ThreePartedPromotionOfferType t = ThreePartedPromotionOfferType::Payment;
};

class ThreePartedWorld : public Features::Testing::FrameworkFixture {
public:
    ThreePartedWorld();
    // The purchases still waiting for the store end first: the feature's purchase awaits its answer.
    ~ThreePartedWorld() { store->CancelPending(); }

    // The payment pages read from this "pp" text instead.
    void UsePages(const std::string& text);

    static ThreePartedPromotionCampaignDto CampaignOf(std::int32_t id, ThreePartedPromotionType type,
                                                      std::vector<ThreeOfferDef> offers);
    void Configure(std::vector<ThreePartedPromotionCampaignDto> campaigns);
    // A new feature over the configuration and the player's saved state, initialized.
    std::shared_ptr<ThreePartedPromotionFeature> Start();
    std::shared_ptr<ThreePartedPromotionCampaign> Active() const;
    std::string SavedState() const;
    void Save(const std::string& text);
    std::int64_t Amount(SkuId sku) const;
    void Give(SkuId sku, std::int64_t amount);
    // The store hands a purchase of the page over (a bundle of `coins` coins) under that transaction id.
    void Deliver(std::optional<std::string> payload, std::int64_t coins, const std::string& transactionId = "t-1");
    // "L" locked, "U" unlocked, per offer in list order.
    std::string Locks() const;

    std::shared_ptr<FakePurchasingApi> store = std::make_shared<FakePurchasingApi>();
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::vector<std::pair<std::string, std::string>> prewarmed;
    std::shared_ptr<RecordingTeamGifts> teamGifts = std::make_shared<RecordingTeamGifts>();
    // The team service a start gives the feature (none: teamGifts).
    std::shared_ptr<ITeamGiftController> teamGiftService;
    std::shared_ptr<ThreePartedPromotionFeature> feature;
};

} // namespace Corvella::Tillora::Testing
