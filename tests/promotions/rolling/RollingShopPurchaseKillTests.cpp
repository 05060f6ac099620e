// A child process buys the money offers of a rolling shop's slot in a loop over real files (the engine's
// preferences, the billing stand-in's ledger, the save file with the coins, the payments and the shop's state)
// and is killed right after each step of a purchase and at random moments. After every restart each charge has
// paid its offer's coins once and moved the slot once.

#include "promotions/rolling/RollingShopFeature.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include "features/config/schema/StoreConfigs.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t ShopOfferCoins = 70;

// The shop of one start of the game: one slot of two money offers on one option, made over the world's player
// before the store starts, and the consumer of its page.
class RollingShopOfMoney {
public:
    explicit RollingShopOfMoney(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":116,"pt":16,"n":"RollingShop","ppo":[
     {"id":11601,"gid":103,"s":0,"o":1,"n":"Shop chest","up":9.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,70]}}]})");
        AddFeatureServices(*services, world);
        services->Add<IPurchaseManager>(std::make_shared<Features::Testing::RecordingPurchaseManager>());
        Tillora::RollingShopSlotDto slot;
        slot.id = 1;
        slot.offers.emplace();
        for (const std::int32_t id : {1, 2}) {
            Tillora::RollingShopOfferDto offer;
            offer.id = id;
            offer.t = Tillora::MultiPromotionOfferType::Hard;
            offer.ppo = 103;
            offer.r.skus = std::vector<std::int64_t>{1, ShopOfferCoins};
            slot.offers->push_back(offer);
        }
        Tillora::RollingShopOfferCampaignDto campaign;
        campaign.id = 41;
        campaign.sg = Segments::LogicGate::And;
        campaign.slots = std::vector<Tillora::RollingShopSlotDto>{slot};
        Tillora::RollingShopOfferConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("rolling_shop", config);

        Tillora::Rolling::RollingFeatureServices shop;
        shop.FindOption = [pages = world.pages](std::int32_t group) {
            Tillora::PaymentPageCollection::OptionPtr option;
            const std::vector<std::shared_ptr<const Segments::Segment>> all{
                Segments::Segment::FromValue(0, "", 0, true)};
            const Segments::DefaultSegmentQuery everyone(all);
            pages->GetPaymentOptions(Tillora::PaymentPageTypes::RollingShop, everyone)
                .TryGetOptionByGroup(group, option);
            return std::shared_ptr<const Tillora::PaymentPageOption>(option);
        };
        feature = Features::AbstractFeature::Create<Tillora::Rolling::RollingShopFeature>(
            FeatureContextOver(services, records, world), Tillora::Rolling::RollingShopFeature::DefaultOptions(), shop,
            nullptr);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        std::weak_ptr<IPurchaseConsumer> consumer = std::static_pointer_cast<IPurchaseConsumer>(feature);
        world.beforeInitialize = [consumer, services = services, &world](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::Rolling::RollingShopFeature::PaymentPage, consumer);
            services->Add<Tillora::IPurchasingApi>(std::static_pointer_cast<Tillora::IPurchasingApi>(world.manager));
        };
    }

    Tillora::Rolling::RollingShopOffer* Current() const {
        const auto& campaign = feature->ActiveCampaign();
        return campaign ? campaign->Slots()[0]->CurrentOffer() : nullptr;
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::Rolling::RollingShopFeature> feature;
};

using RollingShopGame = ShopGame<RollingShopOfMoney>;

TEST(RollingShopPurchaseKillTest, KilledAtAnyMomentEveryChargeMovesItsSlotOnceAfterTheRestart) {
    PurchaseKillTest<RollingShopOfMoney>{
        .featureKeys = {"RollingShop"},
        .seed = 20270104,
        .randomRounds = 12,
        .coinsPerCharge = ShopOfferCoins,
        .buyOne =
            [](RollingShopGame& game) {
                game.game.BuyThrough([&]() -> Task<> {
                    auto* offer = game.shop->Current();
                    if (offer == nullptr) {
                        throw std::runtime_error("no campaign");
                    }
                    return game.shop->feature->BuyOfferAsync(offer, game.game.game.funnel, false);
                });
            },
        .checkRestart =
            [](const RollingShopGame& restarted, const SettledPurchases& settled) {
                const auto* offer = restarted.shop->Current();
                ASSERT_NE(offer, nullptr);
                ASSERT_EQ(offer->Id(), settled.charges % 2 == 0 ? 1 : 2) << "one move of the slot per charge";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
