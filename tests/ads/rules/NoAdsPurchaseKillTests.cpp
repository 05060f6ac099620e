// A child process buys no-ads in a loop through the no-ads feature over real files (the engine's preferences, the
// billing stand-in's ledger, the save file with the coins, the payments and the no-ads item) and is killed right
// after each step of a purchase and at random moments. The feature is the consumer of the no-ads page, as the game
// registers it, so the purchase manager's order holds: the consumer adds the 7 days to the inventory and the
// payment is recorded, the save file is written with both, and only then is the store's transaction closed. After
// every restart the no-ads time is 7 days per charge and each charge is once in the payment history: item and
// payment both there or neither, and never twice.

#include "store/engine/PurchaseKillRounds.h"

#include "ads/rules/NoAdsFeature.h"
#include "features/framework/FrameworkTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t NoAdsGroup = 1;
constexpr std::chrono::days NoAdsPerCharge{7};

// The part of the save this test adds: the no-ads time left, in seconds. A start is at the same moment of the
// world's clock each time, so the time left carries the item across the restarts.
class NoAdsSaveable final : public Tillora::Save::ISaveable {
public:
    explicit NoAdsSaveable(std::shared_ptr<Tillora::Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "noAdsItem"; }
    std::any Save(std::any*) override {
        Tillora::JsonTreeMap map;
        map["seconds"] =
            std::chrono::duration_cast<std::chrono::seconds>(player_->Inventory().GetTimer(Tillora::SkuId::NoAds))
                .count();
        return map;
    }
    void Load(const Json::JsonValue& member) {
        const std::int64_t seconds = member.at("seconds").get<std::int64_t>();
        if (seconds > 0) {
            // Whole minutes, rounded up: each restart may add under a minute, far below a charge's 7 days.
            Tillora::Testing::SetBalance(*player_, Tillora::SkuId::NoAds, (seconds + 59) / 60);
        }
    }

private:
    std::shared_ptr<Tillora::Player2> player_;
};

// The no-ads feature of one start of the game, made over the world's player and its pages (page 110 of type
// NoAdsDP, its one option selling 7 days of NoAds), initialized once the purchase manager exists: its
// initialization registers it as the page type's consumer, before the manager's start handles what the store
// holds open.
class NoAdsShop {
public:
    NoAdsShop(PurchaseWorld& world, Tillora::Save::SaveManager& saves) {
        AddFeaturePage(world, R"(
  {"id":110,"pt":10,"n":"No ads","ppo":[
     {"id":11001,"gid":1,"s":0,"o":1,"n":"No ads","up":2.99,"pandroid":"com.pellimoremp.2","pt":0,
      "b":{"skus":[37,10080]}}]})");

        auto saveable = std::make_shared<NoAdsSaveable>(world.players.player);
        saves.Register(saveable);
        if (const std::optional<Json::JsonValue> member = saves.LoadSave(saveable->SaveId())) {
            saveable->Load(*member);
        }

        AddFeatureServices(*services, world);
        services->Add<Data::IDataProvider>(records);
        Tillora::NoAdsConfig config;
        config.sg = Segments::LogicGate::And;
        records->Set("noAds", config);
        Tillora::NoAdsServices parts;
        parts.Pages = world.pages;
        feature =
            std::make_shared<Tillora::NoAdsFeature>(std::make_shared<Tillora::FeatureContext>(services), 0, 1.0, parts);
        world.beforeInitialize = [this](EnginePurchaseManager& manager) {
            services->Add<Tillora::IPurchasingApi>(
                std::static_pointer_cast<Tillora::IPurchasingApi>(manager.shared_from_this()));
            InitializeAlone([this] { return feature->InitializeAsync({}); });
        };
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::NoAdsFeature> feature;
};

using NoAdsGame = ShopGame<NoAdsShop>;

// Buys no-ads as the level's button does: the feature's purchase of its option.
Task<> BuyNoAds(std::shared_ptr<Tillora::NoAdsFeature> feature, std::shared_ptr<const Funnel> funnel) {
    static_cast<void>(co_await feature->PurchaseAsync(NoAdsGroup, std::move(funnel)));
}

TEST(NoAdsPurchaseKillTest, KilledAtAnyMomentTheNoAdsItemAndItsPaymentAreBothThereOrNeitherAfterTheRestart) {
    PurchaseKillTest<NoAdsShop>{
        .seed = 20270102,
        .randomRounds = 24,
        // The no-ads option pays no coins.
        .coinsPerCharge = 0,
        .buyOne =
            [](NoAdsGame& game) {
                game.game.BuyThrough([&] { return BuyNoAds(game.shop->feature, game.game.game.funnel); });
            },
        .checkRestart =
            [](const NoAdsGame& restarted, const SettledPurchases& settled) {
                const auto charges = static_cast<std::int64_t>(settled.charges);
                const std::chrono::seconds expected = NoAdsPerCharge * charges;
                const auto left = std::chrono::duration_cast<std::chrono::seconds>(
                    restarted.game.world.players.player->Inventory().GetTimer(Tillora::SkuId::NoAds));
                // The restarts' rounding adds under a minute each, the children's buying takes a few seconds of the
                // clock.
                ASSERT_LT(std::chrono::abs(left - expected), std::chrono::hours(1))
                    << "7 days of no-ads per charge: " << left.count() << " s left after " << charges << " charges";
                EXPECT_EQ(restarted.shop->feature->IsNoAdsActive(), charges > 0);
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
