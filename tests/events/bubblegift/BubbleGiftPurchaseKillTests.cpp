// A child process opens store gifts in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the coins, the payments and the bubble gift's state) and is killed right after each
// step of a purchase and at random moments. After every restart each charge has paid exactly one gift: the
// coins are the gifts' rewards, and the gifts opened are the charges. The same holds in the game's order, where the
// store starts and delivers again what it held open before the gift's feature is made: until the feature is there
// and initialized nothing of those charges is recorded.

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

// The store gift's page and a campaign of one gift bought through it.
void AddGiftPage(PurchaseWorld& world, Tillora::Testing::GiftRecords& records) {
    AddFeaturePage(world, R"(
  {"id":111,"pt":11,"n":"Bubble gift","ppo":[
     {"id":11101,"gid":1,"s":0,"o":1,"n":"Bubble gift","up":1.99,"pandroid":"com.pellimoremp.2","pt":0}]})");
    records.config = std::make_shared<Tillora::BubbleGiftConfig>();
    auto gift = Tillora::Testing::Gift(1, Tillora::BubbleGiftOpenType::HardCurrency, 2, GiftCoins);
    gift.ppid = GiftOption;
    records.config->c.emplace();
    records.config->c->push_back(Tillora::Testing::GiftCampaign(1, {gift}));
}

// The bubble gift of one start of the game over the world's player, initialized.
struct GiftParts {
    explicit GiftParts(PurchaseWorld& world) { AddGiftPage(world, *records); }

    std::shared_ptr<Tillora::BubbleGiftFeature> Make(PurchaseWorld& world) {
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        Tillora::BubbleGiftServices giftServices;
        giftServices.Pages = world.pages;
        auto feature =
            Tillora::BubbleGiftFeature::Create(std::make_shared<Tillora::FeatureContext>(services), giftServices);
        InitializeAlone([feature] { return feature->InitializeAsync({}); });
        return feature;
    }

    std::shared_ptr<Tillora::Testing::GiftSegments> segments = std::make_shared<Tillora::Testing::GiftSegments>();
    std::shared_ptr<Tillora::Testing::GiftRecords> records = std::make_shared<Tillora::Testing::GiftRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
};

// The gift made before the store starts and the consumer of the page type BubbleGift from then on.
class GiftShop {
public:
    explicit GiftShop(PurchaseWorld& world) : parts(world) {
        feature = parts.Make(world);
        ConsumeBeforeStart(world, Tillora::PaymentPageTypes::BubbleGift, feature);
    }

    GiftParts parts;
    std::shared_ptr<Tillora::BubbleGiftFeature> feature;
};

// The gift as the game composes it: the store starts first and holds what it delivers, the feature comes after,
// registers as the page's consumer and initializes, and only then are the consumers ready.
class LateGiftShop {
public:
    explicit LateGiftShop(PurchaseWorld& world) : parts(world), world_(&world) { world.waitForConsumers = true; }

    void Compose() {
        if (feature) {
            return;
        }
        feature = parts.Make(*world_);
        world_->manager->SetConsumer(Tillora::PaymentPageTypes::BubbleGift,
                                     std::weak_ptr<Tillora::IPurchaseConsumer>(feature));
        world_->manager->ConsumersReady();
    }

    GiftParts parts;
    std::shared_ptr<Tillora::BubbleGiftFeature> feature;

private:
    PurchaseWorld* world_;
};

using GiftGame = ShopGame<GiftShop>;

// The gifts opened so far: the last gift's id stays 1 (it repeats), so they are counted by the coins' side
// channel instead: a gift running now is one not yet paid.
template <typename Shop> bool GiftRunning(const ShopGame<Shop>& game) {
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

using LateGiftGame = ShopGame<LateGiftShop>;

void ComposeLateGift(LateGiftGame& game) {
    game.shop->Compose();
    game.game.Settle();
}

TEST(BubbleGiftPurchaseKillTest, AChargeDeliveredAgainBeforeTheGiftIsComposedWaitsForItAndPaysOneGift) {
    PurchaseKillTest<LateGiftShop>{
        .featureKeys = {"BubbleGift"},
        .seed = 20270103,
        .randomRounds = 12,
        .coinsPerCharge = GiftCoins,
        .buyOne =
            [](LateGiftGame& game) {
                ComposeLateGift(game);
                if (!GiftRunning(game)) {
                    game.shop->feature->SetButterflyCollected();
                }
                game.game.BuyOne(GiftOption);
            },
        .checkStarted =
            [](const LateGiftGame& restarted, const SettledPurchases& started) {
                // Nothing of what the store delivered again is recorded before the gift is there to pay it.
                ASSERT_EQ(started.coins, GiftCoins * static_cast<std::int64_t>(started.payments.size()))
                    << "each recorded payment paid its gift";
                ASSERT_EQ(started.open + started.payments.size(), started.charges) << "what is not paid is open";
                ASSERT_EQ(restarted.game.world.manager->HeldTransactionIds().size(), started.open);
            },
        .finishStart = ComposeLateGift,
        .checkRestart =
            [](const LateGiftGame& restarted, const SettledPurchases& settled) {
                if (settled.charges > 0) {
                    EXPECT_FALSE(GiftRunning(restarted)) << "the gift of the last charge is open";
                }
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
