// A child process buys a paid promotion offer in a loop over real files (the engine's preferences, the billing
// stand-in's ledger, the save file with the coins, the payments and the promotion's state) and is killed right after
// each step of a purchase and at random moments. After every restart each charge has paid the option's coins once
// and recorded one stage of the offer.

#include "MultiplePromotionTestSupport.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t PromotionOption = 10501;
constexpr std::int64_t PromotionCoins = 75;
constexpr std::int32_t PaidOffer = 3;

// The promotion of one start of the game: made over the world's player before the store starts, and the consumer
// of the page type Promotion, as the game's composition makes it.
class PromotionShop {
public:
    explicit PromotionShop(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":105,"pt":5,"n":"Promotion","ppo":[
     {"id":10501,"gid":103,"s":0,"o":1,"n":"Promotion chest","up":4.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,75]}}]})");
        records->config = std::make_shared<Tillora::MultiplePromotionConfig>();
        auto paid = Tillora::Testing::PromotionOffer(PaidOffer, Tillora::MultiPromotionOfferType::Hard, 1000000);
        paid.BundleId = 103;
        auto promotion = Tillora::Testing::Promotion(7, {Tillora::Testing::PromotionOffer(1), paid});
        promotion.StartDate = 0;
        promotion.EndDate = 4102444800;
        records->config->Promotions = std::vector<Tillora::MultiplePromotionData>{promotion};
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        feature = std::make_shared<Tillora::MultiplePromotionFeature>(
            std::make_shared<Tillora::FeatureContext>(services), Tillora::MultiplePromotionServices{});
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        ConsumeBeforeStart(world, Tillora::PaymentPageTypes::Promotion, feature);
    }

    // The offer's stages recorded so far.
    std::int64_t Stages() const {
        const auto* record = feature->CurrentMultiPromotionSave();
        const auto* entry = record ? record->Find(PaidOffer) : nullptr;
        return entry ? entry->CompletedStageCount : 0;
    }

    std::shared_ptr<Tillora::Testing::PromotionSegments> segments =
        std::make_shared<Tillora::Testing::PromotionSegments>();
    std::shared_ptr<Tillora::Testing::PromotionRecords> records =
        std::make_shared<Tillora::Testing::PromotionRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::MultiplePromotionFeature> feature;
};

TEST(MultiplePromotionPurchaseKillTest, KilledAtAnyMomentEveryChargePaysOneStageAfterTheRestart) {
    PurchaseKillTest<PromotionShop>{
        .featureKeys = {"MultiplePromotion"},
        .seed = 20270102,
        .randomRounds = 12,
        .coinsPerCharge = PromotionCoins,
        // One purchase of the paid offer, its payload naming the promotion and the offer.
        .buyOne =
            [](ShopGame<PromotionShop>& game) {
                game.game.BuyThrough([&]() -> Task<> {
                    const Tillora::MultiplePromotionPayload payload{7, PaidOffer};
                    return game.game.world.manager->PurchaseAsync(game.game.world.Option(PromotionOption),
                                                                  game.game.game.funnel, std::any(payload.ToText()));
                });
            },
        .checkRestart =
            [](const ShopGame<PromotionShop>& restarted, const SettledPurchases& settled) {
                ASSERT_EQ(restarted.shop->Stages(), static_cast<std::int64_t>(settled.charges))
                    << "one stage per charge";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
