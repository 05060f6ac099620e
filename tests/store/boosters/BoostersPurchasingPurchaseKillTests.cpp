// A child process buys the money offer of a booster campaign in a loop over real files (the engine's preferences, the
// billing stand-in's ledger, the save file with the coins and the payments) and is killed right after each step of a
// purchase and at random moments. No consumer takes the `BoosterPromotion` page: the purchase manager grants the
// option's bundle and records the payment in the same change of the player record, before the offer's task
// completes, so after every restart each charge has paid its bundle once and the popup only shows it.

#include "store/engine/PurchaseKillRounds.h"

#include "store/boosters/BoostersPurchasingFeature.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t OfferCoins = 40;

Task<> Bought(Task<std::shared_ptr<Tillora::SkuBundle>> purchase) {
    co_await purchase;
}

// The feature of one start of the game over the world's player and pages; it is made at the first purchase, once
// the purchase manager it buys through exists. Its money item is built from its record (group 1 of page 108).
class BoostersShop {
public:
    explicit BoostersShop(PurchaseWorld& world) : world_(world) {
        AddFeaturePage(world, R"(
  {"id":108,"pt":8,"n":"BoosterPromotion","ppo":[
     {"id":10801,"gid":1,"s":0,"o":1,"n":"Hammers","up":0.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,40,6,3]}}]})");
        Tillora::Testing::ServeFeature(*services_, world.players.player, world.clock, segments_, records_);
    }

    Task<> BuyMoneyOffer() {
        if (!feature_) {
            feature_ = std::make_shared<Tillora::BoostersPurchasingFeature>(
                std::make_shared<Tillora::FeatureContext>(services_), world_.manager, world_.pages);
            Tillora::BoostersPurchasingItemDto record;
            record.pt = Tillora::BoostersPurchasingType::USD;
            record.re = 1;
            record.r.s = static_cast<std::int64_t>(Tillora::SkuId::Hammer);
            record.r.a = 3;
            item_ = std::make_shared<Tillora::BoostersPurchasingCampaignItem>(feature_, record);
        }
        return Bought(feature_->BuyOfferAsync(*item_, Funnel::CreateDefault()));
    }

private:
    PurchaseWorld& world_;
    std::shared_ptr<Tillora::Testing::ListedSegments> segments_ =
        std::make_shared<Tillora::Testing::ListedSegments>(std::vector<std::int32_t>{0});
    std::shared_ptr<Tillora::Testing::TaggedRecords<Tillora::BoostersPurchasingConfig>> records_ =
        std::make_shared<Tillora::Testing::TaggedRecords<Tillora::BoostersPurchasingConfig>>("boostersPurchasing");
    std::shared_ptr<ServiceRegistry> services_ = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::BoostersPurchasingFeature> feature_;
    std::shared_ptr<Tillora::BoostersPurchasingCampaignItem> item_;
};

TEST(BoostersPurchasingPurchaseKillTest, KilledAtAnyMomentEveryChargeOfTheMoneyOfferPaysItsBundleOnce) {
    PurchaseKillTest<BoostersShop>{
        .seed = 20270103,
        .randomRounds = 12,
        .coinsPerCharge = OfferCoins,
        .buyOne =
            [](ShopGame<BoostersShop>& game) { game.game.BuyThrough([&] { return game.shop->BuyMoneyOffer(); }); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
