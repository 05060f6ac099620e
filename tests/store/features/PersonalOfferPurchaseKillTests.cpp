// A child process buys the current personal offer in a loop over real files (the engine's preferences, the billing
// stand-in's ledger, the save file with the coins, the payments and the offers' state) and is killed right after
// each step of a purchase and at random moments. After every restart each charge has paid the offer's coins once,
// and an offer the save holds is bought.

#include "store/features/PersonalOfferFeature.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include "features/config/schema/StoreConfigs.h"

#include <gtest/gtest.h>

#include <any>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t PersonalOfferCoins = 90;
constexpr std::int32_t PersonalOfferOption = 10201;

// The offers of one start of the game: one offer of out of coins on one option, made over the world's player before
// the store starts, and the consumer of its page, as the game's composition makes them.
class PersonalOfferShop {
public:
    explicit PersonalOfferShop(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":102,"pt":2,"n":"PO","ppo":[
     {"id":10201,"gid":1,"s":0,"o":1,"n":"Offer chest","up":9.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,90]}}]})");
        AddFeatureServices(*services, world);
        auto members = std::make_shared<Features::Testing::FakeSegments>();
        members->members = {{0, 0}, {Tillora::PersonalOfferFeature::FeatureSegment, 0}};
        services->Add<Segments::ISegmentQueryable>(members);
        services->Add<IPurchaseManager>(std::make_shared<Features::Testing::RecordingPurchaseManager>());
        Tillora::PersonalOfferCampaignDto offer;
        offer.id = 7;
        offer.sg = Segments::LogicGate::And;
        offer.tr = Tillora::PersonalOfferTrigger::OutOfCoins;
        offer.ppo = 1;
        offer.tt = 60 * 24 * 365;
        offer.tc = 60 * 24 * 365;
        offer.r = Tillora::PersonalOfferRepeatMode::Always;
        Tillora::PersonalOfferConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(offer);
        records->Set("po", config);

        Tillora::PersonalOfferServices offers;
        offers.FindOption = [pages = world.pages](std::int32_t group) {
            Tillora::PaymentPageCollection::OptionPtr option;
            const std::vector<std::shared_ptr<const Segments::Segment>> all{
                Segments::Segment::FromValue(0, "", 0, true)};
            const Segments::DefaultSegmentQuery everyone(all);
            pages->GetPaymentOptions(Tillora::PaymentPageTypes::PO, everyone).TryGetOptionByGroup(group, option);
            return std::shared_ptr<const Tillora::PaymentPageOption>(option);
        };
        offers.FindOptionById = [pages = world.pages](std::int32_t id) {
            return std::shared_ptr<const Tillora::PaymentPageOption>(
                pages->GetPaymentOption(Tillora::PaymentPageTypes::PO, id));
        };
        feature = Features::AbstractFeature::Create<Tillora::PersonalOfferFeature>(
            FeatureContextOver(services, records, world), Tillora::PersonalOfferFeature::DefaultOptions(), offers,
            nullptr);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        std::weak_ptr<IPurchaseConsumer> consumer = std::static_pointer_cast<IPurchaseConsumer>(feature);
        world.beforeInitialize = [consumer](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::PersonalOfferFeature::PaymentPage, consumer);
        };
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::PersonalOfferFeature> feature;
};

using PersonalOfferGame = ShopGame<PersonalOfferShop>;

// Buys the offer's option as the offer popup's bundle does: with the placement as the payload.
Task<> BuyPersonalOffer(std::shared_ptr<EnginePurchaseManager> manager,
                        std::shared_ptr<const Tillora::PaymentPageOption> option,
                        std::shared_ptr<const Funnel> funnel) {
    Task<Tillora::PurchaseResult> purchase =
        manager->PurchaseAsync(std::move(option), std::move(funnel), std::any(std::string("OutOfCoins")));
    co_await purchase;
}

TEST(PersonalOfferPurchaseKillTest, KilledAtAnyMomentEveryChargeGrantsTheOfferOnceAndItStaysBought) {
    PurchaseKillTest<PersonalOfferShop>{
        .featureKeys = {"PersonalOffer"},
        .seed = 20270103,
        .randomRounds = 12,
        .coinsPerCharge = PersonalOfferCoins,
        .buyOne =
            [](PersonalOfferGame& game) {
                game.game.BuyThrough([&]() -> Task<> {
                    Tillora::PersonalOfferFeature::OfferPtr offer;
                    game.shop->feature->TryGetOffer(Tillora::PersonalOfferTrigger::OutOfCoins, nullptr, offer);
                    const Tillora::PersonalOfferState* state = nullptr;
                    if (!game.shop->feature->GetActiveOffer(0, state) || state == nullptr) {
                        throw std::runtime_error("no offer");
                    }
                    return BuyPersonalOffer(game.game.world.manager, state->PaymentOption(), game.game.game.funnel);
                });
            },
        // A start of the offer reaches the save with the first purchase that follows it; a purchase delivered again
        // after a kill before that save finds no state and is granted alone (its coins are counted above).
        .checkRestart =
            [](const PersonalOfferGame& restarted, const SettledPurchases&) {
                const auto& states = restarted.shop->feature->States();
                if (states.count(0) == 0) {
                    return;
                }
                EXPECT_TRUE(states.at(0).IsBought());
                EXPECT_EQ(states.at(0).PaymentOption()->Id(), PersonalOfferOption);
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
