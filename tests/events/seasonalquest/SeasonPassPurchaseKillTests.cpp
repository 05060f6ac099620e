// A child process buys the season pass in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the coins, the payments and the pass's feature state) and is killed right after each
// step of a purchase and at random moments. After every restart each charge has paid its goods once, and the pass
// is on exactly when something was charged: the flag is saved with the goods, in the purchase manager's change.

#include "SeasonalQuestTestSupport.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t PassOption = 10401;
constexpr std::int64_t PassCoins = 500;

// The pass feature of one start of the game, made over the world's player before the store starts, and the
// consumer of the page type Pass, as the game's composition makes it.
class PassShop {
public:
    explicit PassShop(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":104,"pt":4,"n":"Season pass","ppo":[
     {"id":10401,"gid":1,"s":0,"o":1,"n":"Season pass","up":4.99,"pandroid":"com.pellimoremp.2","pt":0,
      "b":{"skus":[32,1,1,500]}}]})");
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        pass = std::make_shared<Tillora::BramwellsPassFeature>(std::make_shared<Tillora::FeatureContext>(services));
        InitializeAlone([this] { return pass->InitializeAsync({}); });
        ConsumeBeforeStart(world, Tillora::PaymentPageTypes::Pass, pass);
    }

    std::shared_ptr<Tillora::Testing::QuestSegments> segments = std::make_shared<Tillora::Testing::QuestSegments>();
    std::shared_ptr<Tillora::Testing::QuestRecords> records = std::make_shared<Tillora::Testing::QuestRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::BramwellsPassFeature> pass;
};

TEST(SeasonPassPurchaseKillTest, KilledAtAnyMomentEveryChargePaysOnceAndThePassComesWithTheGoods) {
    PurchaseKillTest<PassShop>{
        .featureKeys = {"BramwellsPass"},
        .seed = 20270102,
        .randomRounds = 12,
        .coinsPerCharge = PassCoins,
        .buyOne = [](ShopGame<PassShop>& game) { game.game.BuyOne(PassOption); },
        .checkRestart =
            [](const ShopGame<PassShop>& restarted, const SettledPurchases& settled) {
                EXPECT_EQ(restarted.shop->pass->IsPass(), settled.charges > 0) << "the pass is saved with its goods";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
