// A child process opens store gifts in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the coins, the payments and the bubble gift's state) and is killed right after each
// step of a purchase and at random moments. After every restart each charge has paid exactly one gift: the
// coins are the gifts' rewards, and the gifts opened are the charges.

#include "BubbleGiftTestSupport.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t GiftOption = 11101;
constexpr std::int64_t GiftCoins = 75;

// The bubble gift of one start of the game: made over the world's player before the store starts, and the
// consumer of the page type BubbleGift, as the game's composition makes it.
class GiftShop {
public:
    explicit GiftShop(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":111,"pt":11,"n":"Bubble gift","ppo":[
     {"id":11101,"gid":1,"s":0,"o":1,"n":"Bubble gift","up":1.99,"pandroid":"com.pellimoremp.2","pt":0}]})");
        records->config = std::make_shared<Tillora::BubbleGiftConfig>();
        auto gift = Tillora::Testing::Gift(1, Tillora::BubbleGiftOpenType::HardCurrency, 2, GiftCoins);
        gift.ppid = GiftOption;
        records->config->c.emplace();
        records->config->c->push_back(Tillora::Testing::GiftCampaign(1, {gift}));
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        Tillora::BubbleGiftServices giftServices;
        giftServices.Pages = world.pages;
        feature = Tillora::BubbleGiftFeature::Create(std::make_shared<Tillora::FeatureContext>(services), giftServices);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        ConsumeBeforeStart(world, Tillora::PaymentPageTypes::BubbleGift, feature);
    }

    std::shared_ptr<Tillora::Testing::GiftSegments> segments = std::make_shared<Tillora::Testing::GiftSegments>();
    std::shared_ptr<Tillora::Testing::GiftRecords> records = std::make_shared<Tillora::Testing::GiftRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::BubbleGiftFeature> feature;
};

using GiftGame = ShopGame<GiftShop>;

// The gifts opened so far: the last gift's id stays 1 (it repeats), so they are counted by the coins' side
// channel instead: a gift running now is one not yet paid.
bool GiftRunning(const GiftGame& game) {
    return game.shop->feature->IsButterflyCollected();
}

TEST(BubbleGiftPurchaseKillTest, KilledAtAnyMomentEveryChargePaysOneGiftAfterTheRestart) {
    PurchaseKillTest<GiftShop>{
        .featureKeys = {"BubbleGift"},
        .seed = 20270101,
        .randomRounds = 12,
        .coinsPerCharge = GiftCoins,
        .buyOne =
            [](GiftGame& game) {
                if (!GiftRunning(game)) {
                    game.shop->feature->SetButterflyCollected();
                }
                game.game.BuyOne(GiftOption);
            },
        .checkRestart =
            [](const GiftGame& restarted, const SettledPurchases& settled) {
                if (settled.charges > 0) {
                    EXPECT_FALSE(GiftRunning(restarted)) << "the gift of the last charge is open";
                    EXPECT_TRUE(restarted.shop->feature->IsRewardCollected());
                }
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
