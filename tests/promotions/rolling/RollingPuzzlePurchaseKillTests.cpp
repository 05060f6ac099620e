// A child process buys the money steps of a rolling puzzle in a loop over real files (the engine's preferences,
// the billing stand-in's ledger, the save file with the coins, the payments and the puzzle's state) and is killed
// right after each step of a purchase and at random moments. After every restart each charge has paid its step's
// coins once and taken its step once: the chain stands at the step after the charges.

#include "promotions/rolling/RollingPuzzleFeature.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include "features/config/schema/StoreConfigs.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t RollingStepCoins = 80;
constexpr std::int32_t RollingCampaignId = 31;

// The puzzle of one start of the game: two money steps on one option, made over the world's player before the
// store starts, and the consumer of its page, as the game's composition makes it.
class RollingPuzzleShop {
public:
    explicit RollingPuzzleShop(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":115,"pt":15,"n":"RollingPuzzle","ppo":[
     {"id":11501,"gid":201,"s":0,"o":1,"n":"Rolling step","up":2.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,80]}}]})");
        AddFeatureServices(*services, world);
        services->Add<IPurchaseManager>(std::make_shared<Features::Testing::RecordingPurchaseManager>());
        Tillora::RollingPuzzleOfferCampaignDto campaign;
        campaign.id = RollingCampaignId;
        campaign.sg = Segments::LogicGate::And;
        campaign.offers.emplace();
        for (const std::int32_t id : {1, 2}) {
            Tillora::RollingPuzzleOfferDto step;
            step.id = id;
            step.t = Tillora::MultiPromotionOfferType::Hard;
            step.ppo = 201;
            step.r.skus = std::vector<std::int64_t>{1, RollingStepCoins};
            campaign.offers->push_back(step);
        }
        Tillora::RollingPuzzleOfferConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("rolling_puzzle", config);

        // The store is made after the shop: the feature finds it in its context when it buys.
        Tillora::Rolling::RollingFeatureServices shop;
        shop.FindOption = [pages = world.pages](std::int32_t group) {
            Tillora::PaymentPageCollection::OptionPtr option;
            const std::vector<std::shared_ptr<const Segments::Segment>> all{
                Segments::Segment::FromValue(0, "", 0, true)};
            const Segments::DefaultSegmentQuery everyone(all);
            pages->GetPaymentOptions(Tillora::PaymentPageTypes::RollingPuzzle, everyone)
                .TryGetOptionByGroup(group, option);
            return std::shared_ptr<const Tillora::PaymentPageOption>(option);
        };
        feature = Features::AbstractFeature::Create<Tillora::Rolling::RollingPuzzleFeature>(
            FeatureContextOver(services, records, world), Tillora::Rolling::RollingPuzzleFeature::DefaultOptions(),
            shop, nullptr);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        std::weak_ptr<IPurchaseConsumer> consumer = std::static_pointer_cast<IPurchaseConsumer>(feature);
        world.beforeInitialize = [consumer, services = services, &world](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::Rolling::RollingPuzzleFeature::PaymentPage, consumer);
            services->Add<Tillora::IPurchasingApi>(std::static_pointer_cast<Tillora::IPurchasingApi>(world.manager));
        };
    }

    Tillora::Rolling::RollingPuzzleOffer* Current() const {
        const auto& campaign = feature->ActiveCampaign();
        return campaign ? campaign->CurrentOffer() : nullptr;
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::Rolling::RollingPuzzleFeature> feature;
};

using RollingPuzzleGame = ShopGame<RollingPuzzleShop>;

TEST(RollingPuzzlePurchaseKillTest, KilledAtAnyMomentEveryChargeTakesItsStepOnceAfterTheRestart) {
    PurchaseKillTest<RollingPuzzleShop>{
        .featureKeys = {"RollingPuzzle"},
        .seed = 20270103,
        .randomRounds = 12,
        .coinsPerCharge = RollingStepCoins,
        // Buys the current step as the popup does.
        .buyOne =
            [](RollingPuzzleGame& game) {
                game.game.BuyThrough([&]() -> Task<> {
                    auto* step = game.shop->Current();
                    if (step == nullptr) {
                        throw std::runtime_error("no campaign");
                    }
                    return game.shop->feature->BuyOfferAsync(step, game.game.game.funnel, false);
                });
            },
        .checkRestart =
            [](const RollingPuzzleGame& restarted, const SettledPurchases& settled) {
                const auto* step = restarted.shop->Current();
                ASSERT_NE(step, nullptr);
                ASSERT_EQ(step->Id(), settled.charges % 2 == 0 ? 1 : 2) << "one step per charge";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
